#pragma once

#include <QPushButton>

namespace korvi::dashboard {

// A light button with an icon and a label, always enabled: the header's shortcuts and
// those of the side column.
class GhostButton : public QPushButton
{
    Q_OBJECT

public:
    GhostButton(const char *iconSvg, const QString &label, const QString &name, QWidget *parent = nullptr);
};

} // namespace korvi::dashboard
