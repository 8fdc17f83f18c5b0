/*
 * Shows one picture twice, for the right and the left side, with a word label per emotion group
 * laid over each copy. The constructor creates the labels blank and records their group index in
 * m_emotionLabels, which the later steps share. chooseEmotions turns the reading's values into red
 * words, blue words or blanks. A mouse release on a label that holds a word then fills and shows
 * the list beside that picture. A label's side is told by its object name, so a group's right and
 * left names must differ.
 */
#include "kolvar/elements/EmotionsPage.h"

#include "kolvar/elements/ElementProfile.h"
#include "kolvar/elements/PageParts.h"
#include "kolvar/elements/PageSource.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRandomGenerator>

#include <tuple>

namespace kolvar::elements {

namespace {

// Centres of the emotion words on the stretched picture, by slot: fire
// above, earth right, metal and water below, wood left.
const QPoint kEmotionPlaces[SlotCount] = {{245, 240}, {72, 70},  {160, 20}, {160, 36}, {248, 70}, {210, 258},
                                          {255, 92},  {65, 92},  {260, 160}, {60, 160}, {110, 258}, {75, 240}};

} // namespace

EmotionsPage::EmotionsPage(const PageSource &source, QWidget *parent)
    : QWidget(parent), m_source(source)
{
    auto *layout = new QGridLayout(this);
    const auto side = [&](const char *name, const QString &title, int column, bool right) {
        layout->addWidget(caption(title, this), 0, column);
        QLabel *image = pictureLabel(this, name, QSize(320, 300));
        image->setScaledContents(true);
        // Each word stands beside its meridian's element on the picture.
        for (int g = 0; g < int(emotionGroups().size()); ++g) {
            const EmotionGroup &group = emotionGroups()[g];
            // The table holds centres while a label is moved by its top-left corner, so half of
            // the 110 width is taken off: the first place, (245, 240), puts the label at (190,
            // 233).
            QLabel *label = overLabel(image, right ? group.rightLabel : group.leftLabel,
                                      kEmotionPlaces[slotIndex(group.slot)] - QPoint(55, 7));
            label->setFixedWidth(110);
            label->setAlignment(Qt::AlignCenter);
            // overLabel hands its label back hidden, so without this the words would never appear.
            label->show();
            // A QLabel has no clicked signal, so the page watches the label's events itself.
            label->installEventFilter(this);
            m_emotionLabels.insert(label, g);
        }
        layout->addWidget(image, 1, column);
        auto *list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(right ? "ListBox1" : "ListBox2"));
        list->setFixedWidth(160);
        // Its place is kept while it is hidden, so the pictures never move.
        QSizePolicy kept = list->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        list->setSizePolicy(kept);
        list->hide();
        connect(list, &QListWidget::itemDoubleClicked, list, &QWidget::hide);
        layout->addWidget(list, 1, column + 1);
        return std::pair{image, list};
    };
    std::tie(Image7, ListBox1) = side("Image7", QStringLiteral("Lado derecho"), 0, true);
    std::tie(Image9, ListBox2) = side("Image9", QStringLiteral("Lado izquierdo"), 2, false);
    const auto key = [&](const QString &text, const char *colour, int column) {
        auto *label = caption(text, this);
        label->setStyleSheet(QStringLiteral("color: white; background-color: %1; padding: 2px;").arg(QLatin1String(colour)));
        layout->addWidget(label, 2, column, Qt::AlignLeft);
    };
    key(QStringLiteral("EXCESO"), "red", 0);
    key(QStringLiteral("DEFICIT"), "blue", 2);
    layout->setRowStretch(3, 1);
}

void EmotionsPage::setPicture(const QImage &picture)
{
    Image7->setPixmap(QPixmap::fromImage(picture));
    Image9->setPixmap(QPixmap::fromImage(picture));
}

void EmotionsPage::chooseEmotions()
{
    for (auto it = m_emotionLabels.cbegin(); it != m_emotionLabels.cend(); ++it) {
        QLabel *label = it.key();
        const EmotionGroup &group = emotionGroups()[it.value()];
        const bool right = label->objectName() == group.rightLabel;
        const int value = m_source.values().side(right ? Side::Right : Side::Left)[size_t(slotIndex(group.slot))];
        const Emotion emotion = emotionOf(value);
        // Clearing first leaves a label blank when its meridian has no emotion, and a blank label
        // opens no list.
        label->clear();
        if (emotion == Emotion::None)
            continue;
        setFontColour(label, emotion == Emotion::Excess ? Qt::red : Qt::blue);
        // bounded() yields 0 to EmotionLabelWords - 1, so a group needs at least that many words.
        // A second call for the same reading may show other words.
        label->setText(group.words[QRandomGenerator::global()->bounded(EmotionLabelWords)]);
    }
}

void EmotionsPage::showEmotionList(QLabel *label)
{
    if (label->text().isEmpty())
        return;
    const EmotionGroup &group = emotionGroups()[m_emotionLabels.value(label)];
    QListWidget *list = label->objectName() == group.rightLabel ? ListBox1 : ListBox2;
    list->clear();
    list->addItems(emotionList(group));
    list->show();
}

bool EmotionsPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    // The cast gives null for a watched object that is no label, and null is never a key of the
    // map, so showEmotionList always gets a known label.
    if (event->type() == QEvent::MouseButtonRelease && m_emotionLabels.contains(label))
        showEmotionList(label);
    return QWidget::eventFilter(watched, event);
}

} // namespace kolvar::elements
