#include "cli/StartArguments.h"

#include "table/Compare.h"

#include <QCommandLineParser>

bool RunWindowlessCommand(const QStringList& arguments, StartRequest& result) {
    if (arguments.size() < 2 || arguments[1] != QStringLiteral("diff")) return false;
    result.runWindow = false;
    if (arguments.size() != 4) {
        result.error = QStringLiteral("Usage: quennel diff TABLE_A TABLE_B\n");
        result.exitCode = 2;
        return true;
    }
    std::string out, err;
    result.exitCode = RunTableDiff(arguments[2], arguments[3], out, err);
    result.output = QString::fromStdString(out);
    result.error = QString::fromStdString(err);
    return true;
}

StartRequest ParseStartArguments(const QStringList& arguments) {
    if (StartRequest command; RunWindowlessCommand(arguments, command)) return command;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quennel edits the operator-name table of Motorola phones (plmn_text_table.bin)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The table to open."), QStringLiteral("[file]"));
    parser.addPositionalArgument(QStringLiteral("diff"),
                                 QStringLiteral("quennel diff A B compares two tables and prints what differs\n"
                                                "(exit status 0 when they are equal, 1 when not, 2 on an error)."),
                                 QStringLiteral("| diff A B"));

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
