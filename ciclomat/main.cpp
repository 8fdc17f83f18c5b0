#include "CiclomatContext.h"
#include "TBioR.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ciclomat::CiclomatContext context;
    ciclomat::TBioR *window = context.BioR();
    window->move(window->screen()->availableGeometry().center() - window->rect().center());
    window->show();
    return app.exec();
}
