#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>

namespace korvi::ui {

class ElidedLabel;
class IconTileButton;

// The top row of a screen: an optional back button, the title (with an optional
// subtitle) taking the free width, then an optional trailing widget.
class AppTopBar : public QWidget
{
    Q_OBJECT

public:
    explicit AppTopBar(const QString &title, const QString &subtitle = {}, QWidget *parent = nullptr);

    // Shows the 40 × 40 back button with `iconSvg` (a left chevron by default, a
    // cross where the screen closes); a click, Escape or Alt+Left (while the bar is
    // visible in the active window) runs `onBack`.
    void setOnBack(std::function<void()> onBack, const QByteArray &iconSvg = {});
    // Puts `trailing` at the end of the row (replacing an earlier one).
    void setTrailing(QWidget *trailing);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);

    IconTileButton *backButton() const { return m_back; }
    ElidedLabel *titleLabel() const { return m_title; }
    ElidedLabel *subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTitleStyle();

    IconTileButton *m_back = nullptr;
    ElidedLabel *m_title;
    ElidedLabel *m_subtitle;
    QWidget *m_trailing = nullptr;
    std::function<void()> m_onBack;
};

} // namespace korvi::ui
