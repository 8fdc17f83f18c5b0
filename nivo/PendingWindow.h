#pragma once

#include "platform/forms/Form.h"

#include <QImage>

namespace nivo {

// A window of the start-up order whose contents come later (the
// consultation, the reading window, the atlas, the ear-photo capture and
// the diseases): it exists under its instance name and caption, and shows
// no photo to the zoom window.
class PendingWindow : public platform::Form
{
    Q_OBJECT
public:
    PendingWindow(const char *instanceName, const QString &caption, QWidget *parent = nullptr);

    QImage photo() const { return QImage(); }

protected:
    void FormShow() override { centreOnScreen(); }
};

} // namespace nivo
