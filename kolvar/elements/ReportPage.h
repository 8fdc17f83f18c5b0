#pragma once

#include "kolvar/elements/ElementsReport.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kolvar::elements {

// The page "Imprimir": what the report holds and the pictures captured for
// it, which stay until a capture replaces them or they are cleared.
class ReportPage : public QWidget
{
    Q_OBJECT
public:
    // The boxes; the first five match Capture.
    enum Box { Grafica, Organos, Elementos, Horario, Emociones, PerfilAs, PerfilSan, Diatesis };
    static constexpr int BoxCount = 8;

    explicit ReportPage(QWidget *parent = nullptr);

    bool isChecked(Box box) const;
    void setCapture(Capture capture, const QImage &image);
    const std::array<QImage, CaptureCount> &captures() const { return m_captures; }
    void clearCaptures();

    void CheckTodoClick();

signals:
    // "Imprimir seleccionado"
    void printRequested();

private:
    std::array<QCheckBox *, BoxCount> m_boxes{};
    QCheckBox *CheckTodo = nullptr;
    QPushButton *Button24 = nullptr;
    std::array<QLabel *, CaptureCount> m_pictures{}; // IGrafica .. IEmociones
    std::array<QImage, CaptureCount> m_captures;
};

} // namespace kolvar::elements
