#pragma once

#include "features/auth/pin_user_tile.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvi::auth {

// Everything the PIN sign-in draws.
struct PinLoginModel
{
    QString shopName;
    QList<PinUserTile> tiles;
    int typedLength = 0;
    int dotCount = 4;
    std::optional<QString> selectedId;
    bool error = false;
    bool cloudSignedIn = false;
    std::optional<QString> cloudEmail;

    friend bool operator==(const PinLoginModel &, const PinLoginModel &) = default;
};

// The PIN sign-in as drawn, from top to bottom: the cloud button, the shop name in
// capitals, the greeting, the user tiles (wrapping, centred), the prompt or the error,
// the PIN dots, the forgotten-PIN link and, at the bottom, the keypad. It holds no
// state of its own: it shows a model and reports the user's actions.
class PinLoginView : public QWidget
{
    Q_OBJECT

public:
    explicit PinLoginView(QWidget *parent = nullptr);

    void setModel(const PinLoginModel &model);
    const PinLoginModel &model() const { return m_model; }

    // The parts, for the screen's tests.
    QPushButton *cloudButton() const { return m_cloud; }
    QLabel *shopNameLabel() const { return m_shopName; }
    QLabel *promptLabel() const { return m_prompt; }
    QPushButton *forgotButton() const { return m_forgot; }
    QAbstractButton *tile(const QString &userId) const;
    QAbstractButton *digitKey(int digit) const;
    QAbstractButton *eraseKey() const { return m_erase; }
    int dotCount() const;
    int filledDots() const;

signals:
    void userSelected(const QString &userId);
    void digitTyped(int digit);
    void eraseRequested();
    void forgotPinRequested();
    void cloudRequested();

private:
    void rebuildTiles();

    PinLoginModel m_model;
    QPushButton *m_cloud;
    QLabel *m_shopName;
    QWidget *m_tiles;
    QVBoxLayout *m_tileRows;
    QLabel *m_prompt;
    QWidget *m_dots;
    QPushButton *m_forgot;
    QList<QAbstractButton *> m_digits;
    QAbstractButton *m_erase;
};

} // namespace korvi::auth
