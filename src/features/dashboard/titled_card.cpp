/*
 * A card with a title above a two-page stack. Page 0 holds the caller's content and page 1 holds
 * the red failure label. showContent and showFailure switch between the two pages, and
 * isShowingFailure reads the choice back. All three rely on the order of the addWidget calls in
 * the constructor.
 */
#include "features/dashboard/titled_card.h"

#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::dashboard {

TitledCard::TitledCard(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_title(ui::styledLabel(title, ui::AppText::po(700, 14.5)))
    , m_failure(ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::dangerRed)))
{
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *stack = new QWidget;
    // The stack widget owns this layout, and adding content to it moves the content into the stack
    // widget.
    m_pages = new QStackedLayout(stack);
    m_pages->addWidget(content);
    m_pages->addWidget(m_failure);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(stack, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ui::AppCard(body, 16, ui::colors::white, 16));
}

void TitledCard::showContent()
{
    m_pages->setCurrentIndex(0);
}

void TitledCard::showFailure(const QString &reason)
{
    // The text is set before the switch, so the page appears with the new reason already in place.
    m_failure->setText(reason);
    m_pages->setCurrentIndex(1);
}

bool TitledCard::isShowingFailure() const
{
    // Index 1 is the failure label because it was the second page added.
    return m_pages->currentIndex() == 1;
}

} // namespace korvi::dashboard
