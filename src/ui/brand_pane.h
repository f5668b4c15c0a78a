#pragma once

#include <QWidget>

class QLabel;

namespace korvi::ui {

// The left pane of the sign-in card on wide windows: the "K+" tile, the name, the
// promise of the program, three strong points after green ticks and, at the bottom,
// the version of the program ("—" until it is known).
class BrandPane : public QWidget
{
    Q_OBJECT

public:
    static constexpr int paneWidth = 290;
    static constexpr int cornerRadius = 22;

    explicit BrandPane(QWidget *parent = nullptr);

    QLabel *versionLabel() const { return m_version; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_version;
};

} // namespace korvi::ui
