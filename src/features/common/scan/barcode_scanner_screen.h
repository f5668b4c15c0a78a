#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/products_table.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QPushButton;

namespace korvi::data {
class ProductsRepository;
}

namespace korvi::ui {
class IconTileButton;
}

namespace korvi::common {

// What the code-entry screen yields: the product that carries the code (product
// mode), the code itself (raw mode), or nothing (the user went back).
struct BarcodeScanResult
{
    std::optional<data::Product> product{};
    std::optional<QString> code{};
};

// How the code-entry screen is opened: the till and the catalogue take the defaults.
struct BarcodeScannerOptions
{
    bool returnRawCode = false;
    QString title{}; // "Scanner un code-barres" when empty
    QString hint{};  // "Code du produit (ex. KV-XXXXXXXX)" when empty
};

// The code-entry screen. A USB scanner types a code like a keyboard and ends it with
// Enter, so the screen opens its code field by itself once shown; the code typed or
// scanned is then looked up. In product mode it yields the active product that carries
// the code, and offers to link an unknown code to a product so that later scans find
// it; in raw mode it yields the code text. It stays open until it yields something or
// the user goes back, then emits finished() once; its host takes result() and
// removes it.
class BarcodeScannerScreen : public QWidget
{
    Q_OBJECT

public:
    // `activeProducts` is the live list of active products that the link picker offers.
    BarcodeScannerScreen(data::ProductsRepository &products,
                         std::shared_ptr<core::LiveSource<QList<data::Product>>> activeProducts,
                         const BarcodeScannerOptions &options = {}, QWidget *parent = nullptr);

    bool isFinished() const { return m_finished; }
    const BarcodeScanResult &result() const { return m_result; }
    // A look-up or a link is under way; the screen's actions wait for it.
    bool isBusy() const { return m_busy; }

    // Opens the code dialog; the panel's button and the top bar's keyboard icon run it.
    void manualEntry();

signals:
    void finished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lookUp(const QString &code);
    void handleUnknown(const QString &code);
    void pickAndLink(const QString &code);
    void linkCode(const data::Product &chosen, const QString &code);
    void finishWith(BarcodeScanResult result);
    void setBusy(bool busy);

    data::ProductsRepository &m_products;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_activeProducts;
    BarcodeScannerOptions m_options;
    ui::IconTileButton *m_keyboard;
    QPushButton *m_enterCode;
    BarcodeScanResult m_result;
    bool m_finished = false;
    bool m_busy = false;
    bool m_openedOnShow = false;
};

} // namespace korvi::common
