#pragma once

#include "ui/modal_surface.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QPushButton;

namespace korvi::users {

// One field of a user form: its caption, its name (objectName), its first text and
// what the keyboard offers.
struct UserFormField
{
    enum class Kind { text, phone, pin };

    QString caption;
    QString name;
    QString text{};
    Kind kind = Kind::text;
};

// A dialog of a few fields with "Annuler" and "Enregistrer": the forms of the users
// screen. It checks nothing: the screen checks what comes back. The first field has the
// focus; Enter in any field saves.
class UserFormDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    UserFormDialog(const QString &title, const QList<UserFormField> &fields, QWidget *parent);

    // Opens the dialog over the window of `parent`; yields the fields' texts as typed, in
    // order, or none when it was cancelled. The dialog deletes itself when it closes.
    static QFuture<std::optional<QStringList>> ask(QWidget *parent, const QString &title,
                                                   const QList<UserFormField> &fields);

    QStringList texts() const;
    QLineEdit *field(int index) const { return m_fields.at(index); }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QList<QLineEdit *> m_fields;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

} // namespace korvi::users
