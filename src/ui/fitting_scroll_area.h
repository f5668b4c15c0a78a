#pragma once

#include <QScrollArea>

namespace korvi::ui {

// A scroll area that asks for the height of its content, up to a ceiling past which
// it scrolls: a short list needs no scrolling, a long one still fits its sheet. A
// content whose height follows its width (wrapping rows) is measured at the area's
// width. Without a ceiling it asks for the whole content and scrolls only when its
// container gives it less. A content that grows (a refusal shown under a field) makes
// it ask again, so that its container can grow with it.
class FittingScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit FittingScrollArea(QWidget *parent = nullptr);

    // 0: no ceiling.
    void setMaximumContentHeight(int height);
    int maximumContentHeight() const { return m_ceiling; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int capped(int height) const;

    int m_ceiling = 0;
};

} // namespace korvi::ui
