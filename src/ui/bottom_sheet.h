#pragma once

#include "ui/modal_surface.h"

#include <QFuture>
#include <QPromise>
#include <QVariant>
#include <memory>
#include <optional>

namespace korvi::ui {

// A modal bottom sheet over the window of its parent holding `content`. The
// content ends it with finish(value); Escape or reject() dismiss it without a
// value. Once presented, the sheet and its content are deleted when it closes,
// whatever the outcome.
class BottomSheet : public ModalSurface
{
    Q_OBJECT

public:
    BottomSheet(QWidget *content, QWidget *parent);

    QWidget *content() const { return m_content; }

    // Closes the sheet with `value` as its result.
    void finish(const QVariant &value);
    QVariant value() const { return m_value; }

    // Opens the sheet; the future yields the value given to finish() converted to
    // T, or none when the sheet was dismissed.
    template <typename T>
    QFuture<std::optional<T>> present()
    {
        auto promise = std::make_shared<QPromise<std::optional<T>>>();
        promise->start();
        connect(this, &QDialog::finished, this, [this, promise](int code) {
            if (code == QDialog::Accepted && m_value.canConvert<T>())
                promise->addResult(std::optional<T>(m_value.value<T>()));
            else
                promise->addResult(std::optional<T>());
            promise->finish();
        });
        openAndDeleteOnClose();
        return promise->future();
    }

private:
    void openAndDeleteOnClose();

    QWidget *m_content;
    QVariant m_value;
};

} // namespace korvi::ui
