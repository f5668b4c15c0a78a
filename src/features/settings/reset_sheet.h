#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;

namespace korvi::settings {

// The content of the reset sheet: what is erased and what is kept, the choice to delete
// the products too (cleared at every opening), a button that saves a backup first
// without closing the sheet, and the red button that goes on to the confirmation.
class ResetSheet : public QWidget
{
    Q_OBJECT

public:
    // `deleteProducts` follows the check box; `backupFirst` runs the export over the sheet.
    ResetSheet(std::shared_ptr<bool> deleteProducts, std::function<void(QWidget *)> backupFirst,
               QWidget *parent = nullptr);

    QCheckBox *deleteProductsBox() const { return m_deleteProducts; }
    QPushButton *backupFirstButton() const { return m_backupFirst; }
    QPushButton *confirmButton() const { return m_confirm; }

signals:
    // The user asked to reset.
    void confirmed();

private:
    QCheckBox *m_deleteProducts;
    QPushButton *m_backupFirst;
    QPushButton *m_confirm;
};

} // namespace korvi::settings
