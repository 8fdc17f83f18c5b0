#pragma once

#include <QString>
#include <QVariantMap>

// A small NIVO program folder made in the test: the folder tree, every
// table of the data module created empty from its layout, and one practice
// record in Centro.
namespace nivotest {

bool createTree(const QString &programFolder, const QVariantMap &centroValues = {});
QString dataFolder(const QString &programFolder);
// A field of the one Centro record, read from the file as it is now.
QVariant centroValue(const QString &programFolder, const QString &field);
QString settingsPath(const QString &programFolder);
bool writeSettings(const QString &programFolder, const QByteArray &text);

} // namespace nivotest
