/*
 * Builds the start-up screen. The widget is filled with the page background colour. The program's
 * name in brand violet sits above a spinner of the same colour, both centred horizontally. Equal
 * stretches above and below keep the pair in the vertical middle.
 */
#include "app/root/splash_screen.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/spinner.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::app {

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // A plain QWidget paints its palette's Window colour only when autoFillBackground is on.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, ui::colors::pageBackground);
    setPalette(background);

    auto *name = new QLabel(QStringLiteral("Korvi+"), this);
    name->setFont(ui::appFont(800, 30));
    QPalette ink = name->palette();
    ink.setColor(QPalette::WindowText, ui::colors::brandViolet);
    name->setPalette(ink);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(new ui::Spinner(44, ui::colors::brandViolet, this), 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace korvi::app
