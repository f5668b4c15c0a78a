#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::services {

// What the service editor gives back: the optional usual price and the trimmed name.
struct ServiceEditorResult
{
    std::optional<qint64> defaultPrice{};
    QString name{};

    friend bool operator==(const ServiceEditorResult &, const ServiceEditorResult &) = default;
};

// The content of the sheet on which a catalogue service's name and usual price are
// typed. It stores nothing: saving emits saved() and the caller writes the service.
// A price box that does not read as a whole number gives no price; a negative price
// keeps "Enregistrer" disabled, since it would be added to tickets without asking.
class ServiceEditorSheet : public QWidget
{
    Q_OBJECT

public:
    ServiceEditorSheet(const QString &initialName, std::optional<qint64> initialPrice, bool isEditing,
                       QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *priceField() const { return m_price; }
    QPushButton *saveButton() const { return m_save; }

    // Emits saved() when the entry can be saved.
    void save();

signals:
    void saved(const korvi::services::ServiceEditorResult &result);

private:
    bool canSave() const;

    QLineEdit *m_name;
    QLineEdit *m_price;
    QLabel *m_priceError;
    QPushButton *m_save;
};

// Opens the editor as a bottom sheet over the window of `context`; yields the entry,
// or none when the sheet is dismissed.
QFuture<std::optional<ServiceEditorResult>> showServiceEditor(QWidget *context,
                                                              const std::optional<QString> &initialName = {},
                                                              std::optional<qint64> initialPrice = {},
                                                              bool isEditing = false);

} // namespace korvi::services

Q_DECLARE_METATYPE(korvi::services::ServiceEditorResult)
