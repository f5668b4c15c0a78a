#include "features/cashier/cash_session/open_cash_session_sheet.h"

#include "runtime/container/app_container.h"
#include "core/live/when_finished.h"
#include "features/cashier/cash_session/cash_sheet_parts.h"
#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"
#include "ui/first_field_focus.h"
#include "ui/screen_action.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>
#include <stdexcept>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// The repository's refusal when a session is already open: the caller goes on with
// that session. Every other failure is a real one.
bool isAlreadyOpen(const std::logic_error &refusal)
{
    return std::strcmp(refusal.what(), "une caisse est déjà ouverte") == 0;
}

} // namespace

OpenCashSessionSheet::OpenCashSessionSheet(app::AppContainer &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"open-cash-session-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(internal::sheetGrabber());
    auto *heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(internal::sheetTitle(texts.cashSheetOpenTitle()));
    heading->addWidget(ui::styledLabel(texts.cashSheetOpenSubtitle(), ui::AppText::body()));
    column->addLayout(heading);

    const internal::LabelledField field = internal::amountField(texts.cashSheetFloat(), u"cash-float-field"_s);
    m_float = field.edit;
    m_float->setText(u"0"_s);
    column->addWidget(field.widget);

    m_open = internal::greenButton(texts.cashSheetOpen(), u"cash-open-button"_s);
    column->addWidget(m_open);
    connect(m_open, &QPushButton::clicked, this, &OpenCashSessionSheet::open);
    connect(m_float, &QLineEdit::returnPressed, this, &OpenCashSessionSheet::open);

    // The "0" is selected, so the first digit typed replaces it.
    m_float->setFocus();
    m_float->selectAll();
}

void OpenCashSessionSheet::open()
{
    if (m_busy)
        return;
    const std::optional<qint64> openingFloat = internal::parseWholeAriary(m_float->text());
    if (!openingFloat) {
        // The field already says why under it.
        m_float->setFocus();
        return;
    }
    const std::optional<data::User> user = m_container.authControllerProvider().state().user;
    if (!user)
        return;
    // A session already open is no failure: the caller goes on with it.
    ui::runAction(
        this,
        [this, &user, &openingFloat] {
            return m_container.cashSessionRepositoryProvider()
                ->openSession(user->name, *openingFloat, user->id)
                .onFailed([](const std::logic_error &refusal) {
                    if (!isAlreadyOpen(refusal))
                        throw;
                    return data::CashSession{};
                });
        },
        [this](const data::CashSession &) { emit opened(); }, {.busy = [this](bool busy) { setBusy(busy); }});
}

void OpenCashSessionSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_open->setEnabled(!busy);
}

QFuture<bool> showOpenCashSessionSheet(QWidget *from, app::AppContainer &container)
{
    auto *content = new OpenCashSessionSheet(container);
    auto *sheet = new ui::BottomSheet(content, from);
    // The cursor in its first field: what the cashier types at once counts.
    new ui::FirstFieldFocus(sheet);
    QObject::connect(content, &OpenCashSessionSheet::opened, sheet, [sheet] { sheet->finish(true); });
    return sheet->present<bool>().then([](std::optional<bool> opened) { return opened.value_or(false); });
}

} // namespace korvi::cashier
