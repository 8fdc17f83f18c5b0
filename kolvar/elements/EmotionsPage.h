#pragma once

#include <QMap>
#include <QWidget>

class QImage;
class QLabel;
class QListWidget;

namespace kolvar::elements {

class PageSource;

// The page "Emociones": a word of excess or deficit beside each meridian's
// element on the picture of each side; a click on a word opens its list.
class EmotionsPage : public QWidget
{
    Q_OBJECT
public:
    explicit EmotionsPage(const PageSource &source, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    // New words for the reading, each drawn from its meridian's group.
    void chooseEmotions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showEmotionList(QLabel *label);

    const PageSource &m_source;
    QLabel *Image7 = nullptr;
    QLabel *Image9 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QMap<QLabel *, int> m_emotionLabels; // label -> group
};

} // namespace kolvar::elements
