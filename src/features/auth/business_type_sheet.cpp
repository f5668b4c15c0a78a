/*
 * Lets the user pick a kind of shop from a bottom sheet and, through showBusinessTypeSheet, seeds
 * the matching starter catalogue. pickBusinessType builds one button per entry of
 * core::businessTypes(), each finishing the sheet with its index, and maps that index back to the
 * entry once the sheet's future resolves. showBusinessTypeSheet chains that pick onto a seeding
 * call obtained from the container and reports the outcome in a snack bar. The screen and the
 * container are held through QPointer because either can be destroyed while the futures are still
 * pending.
 */
#include "features/auth/business_type_sheet.h"

#include "runtime/container/app_container.h"
#include "runtime/container/continue_on.h"
#include "core/live/failed_future.h"
#include "core/live/future_result.h"
#include "data/account/not_signed_in.h"
#include "features/auth/auth_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::auth {

namespace {

// One kind of shop: its emoji, its name and a chevron, across the sheet.
QPushButton *businessTypeRow(const core::BusinessType &type)
{
    auto *row = new QPushButton;
    // The object name carries the code, for example "business-type-restaurant", so each row can be
    // found by name.
    row->setObjectName(QStringLiteral("business-type-") + type.code);
    row->setCursor(Qt::PointingHandCursor);
    row->setAutoDefault(false);
    row->setMinimumHeight(56);
    row->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 14px; }"
                                      "QPushButton:hover { background: %3; }")
                           .arg(ui::colors::white.name(), ui::colors::line.name(), ui::colors::paleViolet.name()));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 14, 8);
    line->setSpacing(12);
    QLabel *emoji = ui::styledLabel(type.emoji, ui::AppText::po(500, 22));
    QLabel *label = ui::styledLabel(businessTypeLabel(type.code), ui::AppText::po(600, 15));
    // The labels and the chevron ignore the mouse, so a click anywhere on the row reaches the
    // button underneath.
    emoji->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(emoji);
    // Stretch 1 gives the name all the free width, which pushes the chevron to the right edge.
    line->addWidget(label, 1);
    auto *chevron = new ui::AppIcon(QByteArray(ui::icons::chevronRight), 18, ui::colors::faintGrey);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(chevron);
    return row;
}

} // namespace

QString businessTypeLabel(const QString &code)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Codes are matched exactly, so an unknown or differently cased code falls through to the
    // "other" label.
    if (code == QLatin1String("epicerie"))
        return texts.businessTypeEpicerie();
    if (code == QLatin1String("restaurant"))
        return texts.businessTypeRestaurant();
    if (code == QLatin1String("mode"))
        return texts.businessTypeMode();
    if (code == QLatin1String("epicerie_fine"))
        return texts.businessTypeEpicerieFine();
    return texts.businessTypeOther();
}

QFuture<std::optional<core::BusinessType>> pickBusinessType(QWidget *context)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(ui::styledLabel(texts.businessTypeTitle(), ui::AppText::po(800, 19)));
    column->addSpacing(4);
    auto *sheet = new ui::BottomSheet(content, context);
    sheet->setObjectName(QStringLiteral("business-type-sheet"));
    // The list is held by reference, and it is read again after the sheet closes, where the index
    // is checked against its size.
    const QList<core::BusinessType> &types = core::businessTypes();
    for (qsizetype i = 0; i < types.size(); ++i) {
        QPushButton *row = businessTypeRow(types.at(i));
        // The lambda captures the row's position, not its type, so the value the sheet returns is
        // an index into businessTypes().
        QObject::connect(row, &QPushButton::clicked, sheet, [sheet, i] { sheet->finish(int(i)); });
        column->addWidget(row);
    }
    QPushButton *cancel = internal::linkButton(texts.commonCancel());
    cancel->setObjectName(QStringLiteral("business-type-cancel"));
    // Cancel goes through reject instead of finish, so no index is delivered.
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    column->addWidget(cancel, 0, Qt::AlignHCenter);

    // The index is checked again against the current list. A missing value, or one outside 0 to
    // size − 1 (for example 5 when there are five types), gives nullopt.
    return sheet->present<int>().then([](std::optional<int> index) -> std::optional<core::BusinessType> {
        const QList<core::BusinessType> &all = core::businessTypes();
        if (!index || *index < 0 || *index >= all.size())
            return std::nullopt;
        return all.at(*index);
    });
}

QFuture<void> showBusinessTypeSheet(QWidget *context, app::AppContainer &container)
{
    // Both pointers become null if their objects are destroyed before the pick resolves, and the
    // continuation checks them before any use.
    QPointer<QWidget> screen(context);
    QPointer<app::AppContainer> guard(&container);
    return app::continueOn(context, pickBusinessType(context),
                           [screen, guard](QFuture<std::optional<core::BusinessType>> picked) -> QFuture<void> {
        const std::optional<core::BusinessType> type = picked.result();
        // No choice, or a screen or container that is gone, ends at once with a finished future
        // and seeds nothing.
        if (!type || !screen || !guard)
            return data::doneAtOnce();
        const QFuture<void> seeded
            = core::startedFuture([&] { return guard->seedRepositoryProvider()->seedForBusiness(*type); });
        // The caller waits for the seeding's end, not for its outcome: that is told here.
        return app::continueOn(screen.data(), seeded, [screen](QFuture<void> done) {
            const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
            // errorOf yields a null pointer on success, so this one value decides both whether to
            // log and which message to show.
            const std::exception_ptr error = core::errorOf(done);
            if (error)
                internal::logFailure("seeding the catalogue failed:", error);
            // The message is shown only on a screen that still exists and is visible; otherwise a
            // failure gets the log line alone.
            if (screen && screen->isVisible())
                ui::SnackBar::showMessage(screen, error ? texts.seedFailed() : texts.seedDone());
        });
    }).unwrap();
}

} // namespace korvi::auth
