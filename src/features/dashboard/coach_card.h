#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

namespace korvi::ui {
class ClampedLabel;
}

namespace korvi::dashboard {

// The dashboard's coach: on a dark gradient, "COACH KORVI+", its title, the first two
// tip texts (two lines each at most) or an invitation when there is none, the pill
// "Voir tous les conseils →" and a shopkeeper drawn at the bottom right. A click (or
// Enter while it has the focus) anywhere on it emits clicked().
class CoachCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 182;
    static constexpr int illustrationWidth = 150;

    explicit CoachCard(QWidget *parent = nullptr);

    // At most the first two are shown.
    void setTips(const QStringList &tips);
    // The reason why the tips could not be made, in place of the tips.
    void setFailure(const QString &reason);
    // The texts shown under the title.
    QStringList shownTexts() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintShopkeeper(QPainter &painter, const QRectF &area) const;

    QList<ui::ClampedLabel *> m_tips;
    QLabel *m_pill;
};

} // namespace korvi::dashboard
