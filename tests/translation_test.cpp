// The Russian translation: every caption of the window, its menus, buttons
// and dialogs is translated once it is loaded; plural forms; Qt's own
// buttons; country names from iso-codes in the hints and the find; the
// command line's --help and `quennel check` under a Russian locale.
#include "WindowSupport.h"

#include "platform/Translations.h"
#include "providers/CountryNames.h"
#include "providers/ProviderDatabase.h"
#include "table/CsvTable.h"
#include "ui/CompareDialog.h"
#include "ui/EntryDialog.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QtEndian>

#include <memory>

using namespace testsupport;

namespace {

// Russian for the test's length; English again afterwards.
struct RussianScope {
    // The result is kept in loaded so that a test can stop at once when the Russian texts can't be
    // installed. Declare the scope before any window: it is then destroyed after them, and their
    // captions are built with Russian in place.
    RussianScope() { loaded = InstallTranslations(QStringLiteral("ru")); }
    // Runs on an early return from a failed ASSERT too, so a broken test doesn't leave Russian on
    // for the next one.
    ~RussianScope() { InstallTranslations(QStringLiteral("en")); }
    bool loaded = false;
};

// One Cyrillic letter is enough, so "MCC-MNC" inside a Russian sentence passes, and so does a
// half-translated text. Digits and punctuation belong to no single script and don't count.
bool HasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Texts that are the same in every language: codes, numbers, names of code pages and languages.
bool LanguageFree(const QString& text) {
    // The pattern must fit the whole text. Its empty first alternative lets through an unset
    // placeholder or a button without a caption; "&\d .*" lets through menu items numbered with an
    // underlined digit, whatever follows. The sign \x{2116} needs its own entry because it isn't a
    // Cyrillic letter.
    static const QRegularExpression free(QStringLiteral(
        "^(|\\?|\\?\\?\\?|MCC-MNC|NCC-MNC|English|\\d+|0x[0-9A-F]{2}|Windows-\\d+|ISO-8859-\\d+|KOI8-[RU]|CP866|"
        "&\\d .*|\\x{2116}|MCC-MNC:|OK)$"));
    // Tried twice because "&" plays two parts: "&English" fits once the sign is removed, while an
    // item such as "&1 t.bin" fits only with it, since "1 t.bin" matches no alternative.
    return free.match(QString(text).remove(u'&')).hasMatch() || free.match(text).hasMatch();
}

// Every text a user reads in `root`: menus (with their submenus), labels,
// buttons, group titles, line edit placeholders and view headers.
QStringList VisibleTexts(QWidget* root) {
    QStringList texts;
    // A std::function, since the lambda calls itself for submenus. A submenu's caption is taken as
    // the title in that inner call, so its action's text isn't added as well.
    std::function<void(QMenu*)> menu = [&](QMenu* m) {
        texts << m->title();
        for (QAction* action : m->actions()) {
            if (action->isSeparator()) continue;
            if (action->menu()) menu(action->menu());
            else texts << action->text();
        }
    };
    for (QMenuBar* bar : root->findChildren<QMenuBar*>())
        for (QAction* action : bar->actions())
            if (action->menu()) menu(action->menu());
    for (QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) texts << button->text();
    for (QGroupBox* group : root->findChildren<QGroupBox*>()) texts << group->title();
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) texts << edit->placeholderText();
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        // A view may have no model set, and model() is then null.
        if (!view->model()) continue;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            texts << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    texts << root->windowTitle();
    return texts;
}

// Returns the texts themselves instead of a yes or no, so that a failed comparison with an empty
// list prints the captions still to be translated.
QStringList Untranslated(const QStringList& texts) {
    QStringList left;
    for (const QString& text : texts)
        if (!HasCyrillic(text) && !LanguageFree(text)) left << text;
    return left;
}

}  // namespace

TEST(Translation, WindowMenusButtonsAndDialogsAreAllRussian) {
    RussianScope russian;
    ASSERT_TRUE(russian.loaded);
    QTemporaryDir dir;
    // The code's digits are stored as swapped half-bytes: 0x52 gives 2 and 5, 0xF0 gives 0 and the
    // filler F of a two-digit MNC, 0x10 gives 0 and 1. Together they read 250-01, the code
    // expected in the undo caption below.
    const QString table = WriteTemp(dir, "t.bin", Encode({{0x52, 0xF0, 0x10, 0x13, "MTS"}}));
    TForm1 form;
    form.show();
    form.OpenTable(table);  // the grid's headers and the table actions
    QStringList texts = VisibleTexts(&form);
    texts << form.StatusBar1()->Panels(0).Text;
    // Two captions are compared word for word, because the check of the whole list accepts any
    // text with a Cyrillic letter in it, right or wrong.
    EXPECT_TRUE(texts.contains(QStringLiteral("&Файл")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Сохранить &как…")));
    EXPECT_EQ(Untranslated(texts), QStringList());

    form.Button2()->click();  // deletes the selected first entry
    EXPECT_EQ(form.undoAction->text(), QStringLiteral("&Отменить удаление 250-01 MTS"));

    EntryDialog entry(
        &form, NewEntry{QStringLiteral("MTS"), QStringLiteral("250"), QStringLiteral("01"), QStringLiteral("0x13")},
        kDefaultCodePage);
    EXPECT_EQ(Untranslated(VisibleTexts(&entry)), QStringList());
    EntryDialog many(&form, 3, kDefaultCodePage);
    EXPECT_EQ(Untranslated(VisibleTexts(&many)), QStringList());
    // Three takes the Russian form "записи"; one would take "запись" and five "записей".
    EXPECT_EQ(many.windowTitle(), QStringLiteral("Изменить 3 записи"));
    // VisibleTexts doesn't read the choices of a drop-down list, so this one is checked by itself.
    EXPECT_EQ(many.bandField->itemText(0), QStringLiteral("у каждой строки свой диапазон"));
    CompareDialog compare(&form, form.StringGrid1()->Model(), {}, QStringLiteral("other.bin"));
    EXPECT_EQ(Untranslated(VisibleTexts(&compare)), QStringList());
}

// Russian is installed and dropped again before the window is built, so this also shows that
// leaving a RussianScope brings the English texts back.
TEST(Translation, EnglishStaysTheSourceTexts) {
    { RussianScope russian; }
    TForm1 form;
    // As shown: an "&" only underlines a letter.
    const QStringList texts = QStringList(VisibleTexts(&form)).replaceInStrings("&", "");
    for (const char* english : {"File", "Save as...", "Delete selected string", "Add new string", "Unsorted"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(english))) << english;
    EXPECT_EQ(UiLanguage(), QStringLiteral("en"));
}

TEST(Translation, PluralFormsFollowRussianRules) {
    RussianScope russian;
    ASSERT_TRUE(russian.loaded);
    // The last digit picks the form, except that 11 to 14 take the "many" form. So 21 goes with 1
    // and 104 with 2, but 11 goes with 5 although it ends in 1.
    const std::pair<int, const char*> cases[] = {{1, "Эта таблица: 1 запись"},   {2, "Эта таблица: 2 записи"},
                                                 {5, "Эта таблица: 5 записей"},  {11, "Эта таблица: 11 записей"},
                                                 {21, "Эта таблица: 21 запись"}, {104, "Эта таблица: 104 записи"}};
    // The lookup needs no dialog, but the context and the source text must match the translation's
    // key exactly. Without a match Qt returns the English text with the number filled in.
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(QCoreApplication::translate("CompareDialog", "This table: %n entries", nullptr, n),
                  QString::fromUtf8(expected));
}

TEST(Translation, QtOwnButtonsComeFromQtTranslations) {
    const QString qtRu = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    // Qt's translations can be packaged apart from Qt itself. Without this file the standard
    // buttons have no Russian text to take, so the test is skipped and not failed.
    if (!QFileInfo::exists(qtRu)) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    RussianScope russian;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    for (QAbstractButton* button : box.buttons())
        EXPECT_TRUE(HasCyrillic(button->text())) << button->text().toStdString();
}

TEST(Translation, LanguageFollowsTheChoiceThenTheSystem) {
    struct Case {
        const char* choice;
        QStringList system;
        const char* language;
    };
    // An empty choice follows the system list in order and takes the first language the program
    // has: German is passed over for Russian, but English ahead of Russian wins. A choice the
    // program lacks, "fr", falls back to the system list too. "ru-RU" and "ru_RU" both count as
    // Russian, and with nothing usable the answer is English.
    const Case cases[] = {
        {"", {"ru-RU"}, "ru"},   {"", {"de-DE", "ru-RU"}, "ru"}, {"", {"de-DE"}, "en"},   {"", {"en-US", "ru"}, "en"},
        {"en", {"ru-RU"}, "en"}, {"ru", {"en-US"}, "ru"},        {"fr", {"ru_RU"}, "ru"}, {"", {}, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveLanguage(QString::fromUtf8(c.choice), c.system), QString::fromUtf8(c.language))
            << c.choice << " " << c.system.join(u',').toStdString();
}

TEST(Translation, LanguageMenuRemembersTheChoice) {
    TForm1 form;
    auto* russian = form.findChild<QAction*>(QStringLiteral("language_ru"));
    auto* system = form.findChild<QAction*>(QStringLiteral("language_system"));
    ASSERT_TRUE(russian && system);
    EXPECT_TRUE(system->isChecked());
    russian->trigger();
    EXPECT_EQ(ChosenLanguage(), QStringLiteral("ru"));
    // The message comes in the language just chosen, although this test installs no Russian
    // translation.
    EXPECT_EQ(form.StatusBar1()->Message(), QStringLiteral("Язык сменится при следующем запуске Quennel."));
    // A second window in the same process stands for the next start: its menu must mark the stored
    // choice.
    TForm1 next;
    EXPECT_TRUE(next.findChild<QAction*>(QStringLiteral("language_ru"))->isChecked());
    // Besides being checked, this puts the stored choice back, so later tests in this process
    // don't find Russian chosen.
    system->trigger();
    EXPECT_EQ(ChosenLanguage(), QString());
}

// A .mo file: magic, revision, count, then the id and text tables.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& messages, bool bigEndian = false) {
    // Appends a 32-bit number in the chosen byte order, whatever the order of the machine running
    // the test.
    const auto word = [bigEndian](std::string& out, quint32 v) {
        char b[4];
        if (bigEndian) qToBigEndian(v, b);
        else qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const quint32 n = static_cast<quint32>(messages.size());
    std::string head, tables, strings;
    // Offset of the first string: 7 header words take 28 bytes, and the two tables take 8 bytes
    // per message each. With three messages that is 28 + 48 = 76.
    quint32 at = 28 + 16 * n;
    std::string ids, texts;
    for (const auto& [id, text] : messages) {
        // The stored length leaves out the closing zero byte, but the offset must step over it.
        // From 76, the empty id moves on to 77 and "Russian Federation", 18 letters, to 96.
        word(ids, static_cast<quint32>(id.size()));
        word(ids, at);
        strings += id + '\0';
        at += static_cast<quint32>(id.size() + 1);
    }
    // A second pass, with the offset running on, so that all ids lie before all texts and the last
    // message's text ends the file. The cut file in the test below relies on this.
    for (const auto& [id, text] : messages) {
        word(texts, static_cast<quint32>(text.size()));
        word(texts, at);
        strings += text + '\0';
        at += static_cast<quint32>(text.size() + 1);
    }
    // Magic, revision, count, the offsets of the id and text tables, then a hash table of size
    // zero, meaning none. With three messages the text table starts at 28 + 24 = 52. The magic
    // goes through word() as well, so its byte order tells a reader the order of the rest.
    for (quint32 v : {0x950412deU, 0U, n, 28U, 28U + 8 * n, 0U, 0U}) word(head, v);
    return head + ids + texts + strings;
}

TEST(Translation, MoFilesReadInEitherByteOrderAndDamagedOnesGiveNothing) {
    QTemporaryDir dir;
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"", "Project-Id-Version: x"}, {"Russian Federation", "Российская Федерация"}, {"Germany", "Германия"}};
    for (bool big : {false, true}) {
        const auto read = ReadMoFile(WriteTemp(dir, big ? "be.mo" : "le.mo", MoFile(messages, big)));
        // Three messages go in and two come out: the one with the empty id is the file's header,
        // not a translation.
        EXPECT_EQ(read.size(), 2);
        EXPECT_EQ(QString::fromUtf8(read.value("Russian Federation")), QStringLiteral("Российская Федерация"));
    }
    std::string cut = MoFile(messages);
    // The whole file is 183 bytes and the text for Germany starts at 166, so at 163 bytes nothing
    // of it is left. The cut also takes the last letter of the text before it.
    cut.resize(cut.size() - 20);  // the last text runs past the end
    const auto partial = ReadMoFile(WriteTemp(dir, "cut.mo", cut));
    EXPECT_FALSE(partial.contains("Germany"));
    // 64 bytes are more than the header needs, so it is the wrong magic that must turn this file
    // down, not its length.
    EXPECT_TRUE(ReadMoFile(WriteTemp(dir, "junk.mo", std::string(64, 'x'))).isEmpty());
    EXPECT_TRUE(ReadMoFile(dir.filePath(QStringLiteral("missing.mo"))).isEmpty());
}

TEST(Translation, CountriesShowInRussianAndTheFindTakesBothNames) {
    // Both files are needed: the JSON list of countries and the Russian catalog of their names.
    if (!QFileInfo::exists(QString::fromUtf8(kIsoCodesJsonPath)) ||
        !QFileInfo::exists(QStringLiteral("/usr/share/locale/ru/LC_MESSAGES/iso_3166-1.mo")))
        GTEST_SKIP() << "iso-codes is not installed";
    QTemporaryDir dir;
    const QString xml = WriteTemp(dir, "providers.xml", R"(<serviceproviders format="2.0">
<country code="ru"><provider><name>MTS</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider></country>
<country code="de"><provider><name>Telekom</name><gsm><network-id mcc="262" mnc="01"/></gsm></provider></country>
<country code="us"><provider><name>T-Mobile</name><gsm><network-id mcc="310" mnc="260"/></gsm></provider></country>
</serviceproviders>)");
    const ProviderDatabase russian = ProviderDatabase::Load(xml, {}, {}, QStringLiteral("ru"));
    EXPECT_EQ(russian.HintText(std::string_view("250-01")), QStringLiteral("Россия: MTS"));
    EXPECT_EQ(russian.CountryOf("262"), QStringLiteral("Германия"));
    EXPECT_TRUE(HasCyrillic(russian.CountryOf("310")));
    // The find ignores case, accepts the beginning of a name, and knows the English name and the
    // long official one ("Российская Федерация") besides the short name shown in hints.
    for (const char* name : {"Россия", "россия", "Russia", "Российская", "russ"})
        EXPECT_EQ(russian.MccsOfCountryName(QString::fromUtf8(name)), QStringList{QStringLiteral("250")}) << name;
    EXPECT_EQ(russian.MccsOfCountryName(u"Герм"), QStringList{QStringLiteral("262")});

    // Loaded without a language, the same database shows English names and doesn't find Russian
    // ones.
    const ProviderDatabase english = ProviderDatabase::Load(xml);
    EXPECT_EQ(english.CountryOf("250"), QStringLiteral("Russia"));
    EXPECT_TRUE(english.MccsOfCountryName(u"Россия").isEmpty());
}

// The real program under a Russian locale, with a settings folder of its own.
struct RussianRun {
    int code = -1;
    QString out, err;
};

RussianRun RunRussian(const QTemporaryDir& home, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANGUAGE, LC_ALL and LC_MESSAGES would override LANG, set below. The test program's own main
    // sets QT_QPA_PLATFORM, which a child would inherit; with it and the display variables gone,
    // help and check have to work without a screen.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QProcess quennel;
    quennel.setProcessEnvironment(env);
    quennel.start(QStringLiteral(QUENNEL_EXECUTABLE), args);
    RussianRun run;
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a timeout the run goes on with whatever output has arrived.
    EXPECT_TRUE(quennel.waitForFinished(20000));
    run.code = quennel.exitCode();
    run.out = QString::fromUtf8(quennel.readAllStandardOutput());
    run.err = QString::fromUtf8(quennel.readAllStandardError());
    return run;
}

TEST(Translation, HelpAndCheckSpeakRussianUnderARussianLocale) {
    QTemporaryDir home;
    const RussianRun help = RunRussian(home, {QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Quennel редактирует таблицу имён операторов")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("Брать подсказки о странах и операторах из FILE")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--providers <FILE>")));

    const QString table = WriteTemp(home, "t.bin",
                                    Encode({{0x52, 0xF0, 0x10, 0x13, "MTS"},
                                            {0x52, 0xF0, 0x10, 0x13, "???"},
                                            {0x52, 0xF0, 0x89, 0x13, "New"}}));  // 250-98: no source knows it
    const QString xml = WriteTemp(home, "providers.xml", R"(<serviceproviders format="2.0">
<country code="ru"><provider><name>MTS</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider></country>
</serviceproviders>)");
    const RussianRun check = RunRussian(home, {QStringLiteral("check"), table, QStringLiteral("--providers"), xml});
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(check.out.contains(QStringLiteral("запись 1, 250-01 MTS: MCC-MNC 250-01 есть и в записи 2.")))
        << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("запись 2, 250-01 ???: Имя всё ещё «???».")));
    // The note names the country in Russian, which takes iso-codes; without it the other findings
    // are still checked.
    if (QFileInfo::exists(QString::fromUtf8(kIsoCodesJsonPath))) {
        EXPECT_TRUE(check.out.contains(
            QStringLiteral("примечание: запись 3, 250-98: оператор с кодом 250-98 в стране Россия неизвестен")));
    }

    // A check without a table is a usage error: code 2 and a text on the error stream, where a
    // check with findings gives 1 and writes to standard output.
    const RussianRun usage = RunRussian(home, {QStringLiteral("check")});
    EXPECT_EQ(usage.code, 2);
    EXPECT_TRUE(usage.err.startsWith(QStringLiteral("Использование: quennel check"))) << usage.err.toStdString();
}

TEST(Translation, CsvReaderErrorsAreTranslatedByTheirText) {
    RussianScope russian;
    ASSERT_TRUE(russian.loaded);
    const std::string header = "number,mcc,mnc,band,name\n";
    for (const std::string& body :
         {std::string("1,250,01,0x01,\"open"), std::string("1,250,01,0x01,\"a\"b"), std::string("1,250,01,0x01,a\"b"),
          std::string("1,250,01,0x01,a\rb"), std::string("1,250,01,0x01,\x98")}) {
        const CsvImport imported = ImportCsv(header + body, kDefaultCodePage);
        // Must stop the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(imported.problems.isEmpty());
        const QString problem = imported.problems.front();
        EXPECT_TRUE(problem.startsWith(QStringLiteral("Строка 2: "))) << problem.toStdString();
        // The prefix "Строка 2: " is 10 characters long and Cyrillic itself, so it is cut off
        // first; otherwise an untranslated reader message would pass.
        EXPECT_TRUE(HasCyrillic(problem.mid(10))) << problem.toStdString();
    }
}
