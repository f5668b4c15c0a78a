#pragma once

#include "core/live/live_source.h"
#include "core/live/when_finished.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/settings_table.h"
#include "features/products/product_form_widgets.h"
#include "ui/snack_bar.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QPushButton;

// Small widgets and helpers that the catalogue screens and their sheets share.
namespace korvi::products::internal {

// A full-width row of a sheet, 48 high: an optional icon, the text, and a check mark
// when `checked`; drawn in `color` (ink when invalid). Its text and check mark are
// named `partName` followed by "-text" and "-check".
QPushButton *sheetRow(const QString &text, const QByteArray &iconSvg = {}, QColor color = {}, bool checked = false,
                      const QString &partName = QStringLiteral("sheet-row"));

// The shop name of the settings held at the moment of the call, for the export
// button; none while they are not loaded or the shop has none.
std::function<std::optional<QString>()>
settingsShopName(std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings);

// The category of that id in `categories`, or none.
std::optional<data::Category> findCategory(const QList<data::Category> &categories, const QString &id);

// Follows a catalogue action started by `screen`: `done` gets its result (nothing for
// a void action) when it ends well while the screen lives; a failure is told in
// French at the bottom of the window; an action cut short does nothing.
template<class T, class Done>
void whenActionEnds(QWidget *screen, const QFuture<T> &action, Done done)
{
    core::whenFinished(action, screen, [screen, done = std::move(done)](QFuture<T> ended) mutable {
        try {
            ended.waitForFinished();
        } catch (...) {
            ui::SnackBar::showMessage(screen, failureText(std::current_exception()));
            return;
        }
        if (ended.isCanceled())
            return;
        if constexpr (std::is_void_v<T>)
            done();
        else if (ended.resultCount() > 0)
            done(ended.result());
    });
}

} // namespace korvi::products::internal
