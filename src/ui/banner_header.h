#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace korvi::ui {

class BannerAvatar;
class BannerCircleButton;
class ElidedLabel;

// The top row of a bannered screen, inset 20 on the sides and from the top: the
// leading widget (the "K+" tile by default), the title over the subtitle (white,
// one line each, cut with an ellipsis), the bell button and the user's avatar.
class BannerHeader : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QWidget *leading = nullptr;
        QString title{};
        QString subtitle{};
        bool large = false;              // title 21 and subtitle 11.5, else 15 and 11
        bool badge = false;              // dot on the bell
        std::function<void()> onBell{};
        QString initials{};
        std::function<void()> onAvatar{};
    };

    explicit BannerHeader(Options options, QWidget *parent = nullptr);

    void setBadge(bool badge);

    ElidedLabel *titleLabel() const { return m_title; }
    ElidedLabel *subtitleLabel() const { return m_subtitle; }
    BannerCircleButton *bellButton() const { return m_bell; }
    BannerAvatar *avatar() const { return m_avatar; }

private:
    ElidedLabel *m_title;
    ElidedLabel *m_subtitle;
    BannerCircleButton *m_bell;
    BannerAvatar *m_avatar;
};

} // namespace korvi::ui
