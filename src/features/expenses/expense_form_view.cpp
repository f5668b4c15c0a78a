/*
 * Lays out the expense form: a top bar with a close button, a scrolling body, and a save button
 * kept outside the scroll area. The body holds the amount card, category chips, date box,
 * description and two switches. The view only holds input and reports through the Actions
 * callbacks given by its owner (close, pickDate, save). The owner pushes back the date text, the
 * amount error, the category and the saving state. m_saving, set through setSaving, stops both the
 * save button and Return in the amount field from calling save again.
 */
#include "features/expenses/expense_form_view.h"

#include "features/expenses/expense_switch.h"
#include "features/expenses/expense_widgets.h"
#include "features/expenses/thousands_formatter.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/choice_chip.h"
#include "ui/flow_layout.h"
#include "ui/icon_tile_button.h"
#include "ui/slim_scroll_bar.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::expenses {

namespace {

QLabel *caption(const QString &text)
{
    return ui::styledLabel(text, ui::AppText::po(700, 13, ui::colors::bodyGrey));
}

} // namespace

ExpenseFormView::ExpenseFormView(const QString &title, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("expense-form"));
    m_topBar = new ui::AppTopBar(title);
    // The back button is shown with a close icon and runs the owner's close action.
    m_topBar->setOnBack([this] { m_actions.close(); }, QByteArray(ui::icons::close));
    m_topBar->backButton()->setObjectName(QStringLiteral("expense-form-close"));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(10);
    column->addWidget(buildAmountCard());
    column->addSpacing(4);
    column->addWidget(caption(texts.expenseFormCategory()));
    column->addWidget(buildCategories());
    column->addSpacing(4);
    column->addWidget(caption(texts.expenseFormDate()));
    column->addWidget(buildDateBox());
    column->addSpacing(4);
    column->addWidget(caption(texts.expenseFormDescription()));
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("expense-description"));
    // Tab moves focus to the next field instead of inserting a tab character.
    m_description->setTabChangesFocus(true);
    ui::AppText::po(500, 14.5).applyTo(m_description);
    // The height is derived from the font. With a line spacing of 20 px, for example, the box is 3
    // × 20 + 22 = 82 px, where the 22 px covers padding and border.
    const int line = QFontMetrics(m_description->font()).lineSpacing();
    // Three lines: room for a reason without pushing the switches out of sight.
    m_description->setFixedHeight(3 * line + 22);
    m_description->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2;"
                                                " border-radius: 12px; padding: 6px 8px; }"
                                                "QPlainTextEdit:focus { border: 1.5px solid %3; }")
                                     .arg(ui::colors::white.name(), ui::colors::line.name(),
                                          ui::colors::brandViolet.name()));
    column->addWidget(m_description);
    column->addSpacing(4);
    m_paidFromCash = new ExpenseSwitch;
    m_paidFromCash->setObjectName(QStringLiteral("expense-paid-from-cash"));
    // Paid from cash starts on and fixed monthly starts off; fill() or save() may change both.
    m_paidFromCash->setChecked(true);
    column->addWidget(switchRow(texts.expenseFormPaidFromCash(), QString(), m_paidFromCash));
    m_fixedMonthly = new ExpenseSwitch;
    m_fixedMonthly->setObjectName(QStringLiteral("expense-fixed-monthly"));
    column->addWidget(switchRow(texts.expenseFormFixedMonthly(), texts.expenseFormFixedMonthlyNote(), m_fixedMonthly));
    // The save button is built here but is added to the page layout below the scroll area, not to
    // this column.
    m_save = internal::kindButton(texts.expenseFormSave(), ui::buttonKind::primary, QStringLiteral("expense-save"));
    m_save->setMinimumHeight(52);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The button is only dimmed while saving, so this check is what keeps a second click from
        // saving again.
        if (!m_saving)
            m_actions.save();
    });
    // The stretch keeps the fields at the top when the body is taller than they need.
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    ui::useSlimScrollBar(scroll);

    // The save button stays in sight under the fields, whatever the window's height.
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(12);
    page->addWidget(m_topBar);
    page->addWidget(scroll, 1);
    page->addWidget(m_save);
    // buildCategories() has already filled m_chips, so this checks the matching chip.
    setCategory(core::ExpenseCategory::achatMarchandises);
}

QWidget *ExpenseFormView::buildAmountCard()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *title = ui::styledLabel(texts.expenseFormAmount().toUpper(),
                                    ui::AppText::po(700, 12, ui::colors::mutedGrey, std::nullopt, 1.2));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    m_amount = new QLineEdit;
    m_amount->setObjectName(QStringLiteral("expense-amount"));
    m_amount->setPlaceholderText(QStringLiteral("0"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setInputMethodHints(Qt::ImhDigitsOnly);
    m_amount->setFrame(false);
    m_amount->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    ui::AppText::po(800, 34).applyTo(m_amount);
    m_amount->setMinimumHeight(52);
    // The formatter is attached to the field itself; fill() sets plain digits and grouping starts
    // with the first edit.
    ThousandsFormatter::attach(m_amount);
    connect(m_amount, &QLineEdit::returnPressed, this, [this] {
        if (!m_saving)
            m_actions.save();
    });
    // The field is as wide as its amount, so that "Ar" follows the digits.
    const auto fitAmount = [this] {
        // An empty field is measured on its placeholder "0", so it never shrinks to nothing; the
        // extra 16 px leaves room around the digits.
        const QString shown = m_amount->text().isEmpty() ? m_amount->placeholderText() : m_amount->text();
        m_amount->setFixedWidth(m_amount->fontMetrics().horizontalAdvance(shown) + 16);
    };
    connect(m_amount, &QLineEdit::textChanged, this, fitAmount);
    // fitAmount is called once here so the field has its width before any text changes.
    fitAmount();
    auto *amountRow = new QHBoxLayout;
    amountRow->setSpacing(8);
    amountRow->addStretch(1);
    amountRow->addWidget(m_amount);
    amountRow->addWidget(ui::styledLabel(texts.expenseFormCurrency(), ui::AppText::po(700, 20, ui::colors::mutedGrey)),
                         0, Qt::AlignVCenter);
    amountRow->addStretch(1);
    column->addLayout(amountRow);
    m_amountError = ui::styledLabel(QString(), ui::AppText::po(600, 12.5, ui::colors::dangerRed),
                                    QStringLiteral("expense-amount-error"));
    m_amountError->setAlignment(Qt::AlignCenter);
    m_amountError->hide();
    column->addWidget(m_amountError);
    m_amountCard = new ui::AppCard(content, 14);
    m_amountCard->setObjectName(QStringLiteral("expense-amount-card"));
    m_amountCard->setCursor(Qt::IBeamCursor);
    // The view filters the card's events, so a press anywhere on the card focuses the amount
    // field.
    m_amountCard->installEventFilter(this);
    return m_amountCard;
}

QWidget *ExpenseFormView::buildCategories()
{
    // A QButtonGroup is exclusive by default, so only one chip stays checked.
    auto *group = new QButtonGroup(this);
    auto *box = new QWidget;
    auto *flow = new ui::FlowLayout(box, 8, 8);
    for (const core::ExpenseCategory category : core::ExpenseCategory::values()) {
        auto *chip = new ui::ChoiceChip(core::expenseCategoryLabel(category));
        chip->setObjectName(QStringLiteral("expense-category-") + category.code());
        group->addButton(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, category] { setCategory(category); });
        flow->addWidget(chip);
        // m_chips is filled in the order of values(), and setCategory relies on that order.
        m_chips.append(chip);
    }
    return box;
}

QWidget *ExpenseFormView::buildDateBox()
{
    m_dateBox = new QPushButton;
    m_dateBox->setObjectName(QStringLiteral("expense-date"));
    m_dateBox->setMinimumHeight(50);
    m_dateBox->setStyleSheet(QStringLiteral("QPushButton#expense-date { background: %1; border: 1px solid %2;"
                                            " border-radius: 12px; }")
                                 .arg(ui::colors::white.name(), ui::colors::line.name()));
    auto *row = new QHBoxLayout(m_dateBox);
    row->setContentsMargins(14, 0, 14, 0);
    m_date = ui::styledLabel(QString(), ui::AppText::po(600, 15), QStringLiteral("expense-date-text"));
    // The label and icon let clicks pass through to the date button underneath.
    m_date->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_date, 1);
    auto *icon = new ui::AppIcon(QByteArray(ui::icons::calendar), 20, ui::colors::brandViolet);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    connect(m_dateBox, &QPushButton::clicked, this, [this] { m_actions.pickDate(); });
    return m_dateBox;
}

QWidget *ExpenseFormView::switchRow(const QString &title, const QString &note, ExpenseSwitch *control)
{
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *titleLabel = ui::styledLabel(title, ui::AppText::po(600, 14.5));
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    if (!note.isEmpty()) {
        QLabel *noteLabel = ui::styledLabel(note, ui::AppText::po(500, 12, ui::colors::mutedGrey));
        noteLabel->setWordWrap(true);
        column->addWidget(noteLabel);
    }
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(texts, 1);
    row->addWidget(control, 0, Qt::AlignVCenter);
    return new ui::AppCard(content, 14, ui::colors::white, 14);
}

void ExpenseFormView::setCategory(core::ExpenseCategory category)
{
    m_category = category;
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(i == int(category));
}

void ExpenseFormView::setDateText(const QString &text)
{
    m_date->setText(text);
}

void ExpenseFormView::setAmountError(const QString &message)
{
    m_amountError->setText(message);
    // An empty message hides the error label, so a valid amount takes no space.
    m_amountError->setVisible(!message.isEmpty());
}

void ExpenseFormView::setSaving(bool saving)
{
    m_saving = saving;
    // The button stays enabled and is only dimmed to 0.6 opacity; the m_saving checks are what
    // block the clicks.
    internal::dim(m_save, saving ? 0.6 : 1.0);
}

void ExpenseFormView::setSwitchesEditable(bool editable)
{
    // For a cashier the switches are disabled; save() also forces their values.
    m_paidFromCash->setEnabled(editable);
    m_fixedMonthly->setEnabled(editable);
}

bool ExpenseFormView::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed: the base result is returned, so the card still handles it.
    if (watched == m_amountCard && event->type() == QEvent::MouseButtonPress)
        m_amount->setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(watched, event);
}

} // namespace korvi::expenses
