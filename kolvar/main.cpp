#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Programa Test de Ryodoraku"));
    kolvar::KolvarContext context;
    context.MenuP()->showMaximized();
    return app.exec();
}
