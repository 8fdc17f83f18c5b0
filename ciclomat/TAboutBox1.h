#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace ciclomat {

// The about box: closes at the first tick of a timer that runs from the
// program's start, or on a click on its shape or picture; its web address
// and background open the maker's site.
class TAboutBox1 : public QDialog
{
    Q_OBJECT
public:
    static inline const QString kWebAddress = QStringLiteral("https://www.ciclomat.example/");

    explicit TAboutBox1(QWidget *parent = nullptr);

    QTimer *timer() const { return Timer1; }

    void Timer1Timer();
    void Shape1MouseUp();
    void Image1Click();
    void Label1Click();
    void FormClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *Shape1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace ciclomat
