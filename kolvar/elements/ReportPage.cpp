/*
 * Builds a column of tick boxes beside a grid of previews and keeps the state of both for the
 * report. One index order links a box, its caption and its object name, and another links a
 * preview with its stored image. The images are stored in full size while the previews are scaled
 * copies, and printing is left to the receiver of printRequested.
 */
#include "kolvar/elements/ReportPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolvar::elements {

namespace {

// The order has to follow the enum Box, whose values index the boxes: PerfilAs is 5 and so meets
// "CheckPerfilAs" here and the sixth caption below.
const char *const kBoxNames[ReportPage::BoxCount] = {"CheckGrafica",   "CheckOrganos",  "CheckElementos",
                                                     "CheckHorario",   "CheckEmociones", "CheckPerfilAs",
                                                     "CheckPerfilSan", "CheckDiatesis"};
const char *const kBoxCaptions[ReportPage::BoxCount] = {"Grafica",   "Organos",           "Elementos",
                                                        "Horario",   "Emociones",         "Perfil Astrrologico",
                                                        "Perfil Grupo sanguineo", "Diatesis"};
const char *const kPictureNames[CaptureCount] = {"IGrafica", "IOrganos", "IElementos", "IHorarios", "IEmociones"};

} // namespace

ReportPage::ReportPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PageImprimir"));
    auto *layout = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    for (int i = 0; i < BoxCount; ++i) {
        m_boxes[size_t(i)] = new QCheckBox(QString::fromUtf8(kBoxCaptions[i]), this);
        m_boxes[size_t(i)]->setObjectName(QString::fromLatin1(kBoxNames[i]));
        column->addWidget(m_boxes[size_t(i)]);
    }
    CheckTodo = new QCheckBox(QStringLiteral("TODO"), this);
    CheckTodo->setObjectName(QStringLiteral("CheckTodo"));
    // Qt emits clicked for a user's click but not for setChecked, so ticking this box from code
    // would leave the others as they are.
    connect(CheckTodo, &QCheckBox::clicked, this, &ReportPage::CheckTodoClick);
    column->addWidget(CheckTodo);
    Button24 = new QPushButton(QStringLiteral("Imprimir seleccionado"), this);
    Button24->setObjectName(QStringLiteral("Button24"));
    connect(Button24, &QPushButton::clicked, this, &ReportPage::printRequested);
    column->addWidget(Button24);
    column->addStretch();
    layout->addLayout(column);

    auto *grid = new QGridLayout;
    for (int i = 0; i < CaptureCount; ++i) {
        auto *picture = new QLabel(this);
        picture->setObjectName(QString::fromLatin1(kPictureNames[i]));
        picture->setFixedSize(200, 150);
        picture->setFrameShape(QFrame::Box);
        picture->setAlignment(Qt::AlignCenter);
        m_pictures[size_t(i)] = picture;
        // Three pictures go in a row: index 4 lands in row 1, column 1.
        grid->addWidget(picture, i / 3, i % 3);
    }
    // The empty third row takes the spare height and keeps the pictures at the top.
    grid->setRowStretch(2, 1);
    layout->addLayout(grid, 1);
}

bool ReportPage::isChecked(Box box) const
{
    return m_boxes[size_t(box)]->isChecked();
}

void ReportPage::setCapture(Capture capture, const QImage &image)
{
    QLabel *picture = m_pictures[size_t(capture)];
    m_captures[size_t(capture)] = image;
    // A null image empties the preview. Others keep their shape within 200 by 150, so 1000 by 500
    // becomes 200 by 100.
    picture->setPixmap(image.isNull() ? QPixmap()
                                      : QPixmap::fromImage(image).scaled(picture->size(), Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation));
}

void ReportPage::clearCaptures()
{
    for (int i = 0; i < CaptureCount; ++i)
        setCapture(Capture(i), QImage());
}

void ReportPage::CheckTodoClick()
{
    const bool all = CheckTodo->isChecked();
    for (QCheckBox *box : m_boxes)
        box->setChecked(all);
    // Only unticking here drops the captures; unticking a single box leaves its picture stored.
    if (!all)
        clearCaptures();
}

} // namespace kolvar::elements
