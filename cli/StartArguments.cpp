#include "cli/StartArguments.h"

#include <QCommandLineParser>

StartRequest ParseStartArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quennel edits the operator-name table of Motorola phones (plmn_text_table.bin)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The table to open."), QStringLiteral("[file]"));

    StartRequest request;
    const auto stop = [&request](int code) {
        request.runWindow = false;
        request.exitCode = code;
        return request;
    };
    if (!parser.parse(arguments)) {
        request.error = parser.errorText() + QStringLiteral("\n");
        return stop(2);
    }
    if (parser.isSet(help)) {
        request.output = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quennel"));
        return stop(0);
    }
    if (parser.isSet(version)) {
        request.output = QStringLiteral("quennel " QUENNEL_VERSION "\n");
        return stop(0);
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        request.error = QStringLiteral("Give one table file to open, not %1.\n").arg(files.size());
        return stop(2);
    }
    if (!files.isEmpty()) request.file = files.front();
    return request;
}
