#pragma once

#include "ui/modal_surface.h"

#include <QFuture>
#include <optional>

class QPushButton;

namespace korvi::products {

// What the user chose in the photo dialog.
enum class PhotoChoice { gallery, remove };

// The dialog "Changer la photo": "Choisir dans la galerie" and, only when the form
// holds a photo, "Retirer la photo".
class PhotoChoiceDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    PhotoChoiceDialog(bool hasPhoto, QWidget *parent);

    // Opens the dialog; yields the entry chosen, or none when it is dismissed. The
    // dialog deletes itself when it closes.
    static QFuture<std::optional<PhotoChoice>> ask(QWidget *parent, bool hasPhoto);

    QPushButton *galleryEntry() const { return m_gallery; }
    // Null when the form holds no photo.
    QPushButton *removeEntry() const { return m_remove; }
    std::optional<PhotoChoice> choice() const { return m_choice; }

private:
    QPushButton *entry(const char *iconSvg, const QString &text, const QColor &color, PhotoChoice choice);

    QPushButton *m_gallery;
    QPushButton *m_remove = nullptr;
    std::optional<PhotoChoice> m_choice;
};

} // namespace korvi::products
