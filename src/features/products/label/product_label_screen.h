#pragma once

#include <QString>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QPushButton;
class QStackedLayout;

namespace korvi::core::document {
class DocumentOutput;
}

namespace korvi::data {
class ProductsRepository;
}

namespace korvi::products {

class CopiesStepper;

// Prints or shares the QR labels of one product. On opening it makes sure the product
// has a code (its barcode, or a new internal code stored at once), then shows the
// label's preview, the number of copies and the two actions. It closes itself (emits
// closed()) when the product does not exist and when the user goes back; its host
// then reads the product again, since its code may be new.
class ProductLabelScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minCopies = 1;
    static constexpr int maxCopies = 99;

    // `products` is the active shop's repository (held, it keeps its shop open while
    // the screen lives); `output` is where the labels are printed and shared.
    ProductLabelScreen(QString productId, std::shared_ptr<data::ProductsRepository> products,
                       std::shared_ptr<core::document::DocumentOutput> output, QWidget *parent = nullptr);

    const QString &productId() const { return m_productId; }
    bool isLoading() const { return m_loading; }
    bool isClosed() const { return m_closed; }
    const QString &productName() const { return m_productName; }
    // None until loaded.
    const std::optional<QString> &code() const { return m_code; }
    int copies() const;

    // The actions of the two buttons; each shows its own message when it fails.
    void printLabels();
    void shareLabels();

signals:
    void closed();

private:
    void load();
    void showLoaded();
    void showLoadFailure();
    QWidget *buildContent();
    void finish();

    QString m_productId;
    std::shared_ptr<data::ProductsRepository> m_products;
    std::shared_ptr<core::document::DocumentOutput> m_output;
    QStackedLayout *m_pages;
    QWidget *m_loadingPage;
    QWidget *m_failurePage = nullptr;
    QWidget *m_contentPage = nullptr;
    CopiesStepper *m_stepper = nullptr;
    bool m_loading = true;
    bool m_closed = false;
    QString m_productName;
    std::optional<QString> m_code;
};

} // namespace korvi::products
