<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>Compare</name>
    <message numerus="yes">
        <source>%1: %n entries</source>
        <translation>
            <numerusform>%1: %n запись</numerusform>
            <numerusform>%1: %n записи</numerusform>
            <numerusform>%1: %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>no differences</source>
        <translation>различий нет</translation>
    </message>
    <message>
        <source>only in %1: %2, only in %3: %4, different: %5</source>
        <translation>только в %1: %2, только в %3: %4, различаются: %5</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>копирование %1</translation>
    </message>
    <message numerus="yes">
        <source>Copy %n entries</source>
        <translation>
            <numerusform>копирование %n записи</numerusform>
            <numerusform>копирование %n записей</numerusform>
            <numerusform>копирование %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>1 entry moved</source>
        <translation>1 запись перемещена</translation>
    </message>
    <message numerus="yes">
        <source>%n entries moved</source>
        <translation>
            <numerusform>%n запись перемещена</numerusform>
            <numerusform>%n записи перемещены</numerusform>
            <numerusform>%n записей перемещено</numerusform>
        </translation>
    </message>
    <message>
        <source>the same entries in another order:</source>
        <translation>те же записи в другом порядке:</translation>
    </message>
    <message>
        <source>order:</source>
        <translation>порядок:</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>MCC-MNC</source>
        <translation>MCC-MNC</translation>
    </message>
    <message>
        <source># here</source>
        <translation>№ здесь</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Диап.</translation>
    </message>
    <message>
        <source>Name here</source>
        <translation>Имя здесь</translation>
    </message>
    <message>
        <source># there</source>
        <translation>№ там</translation>
    </message>
    <message>
        <source>Name there</source>
        <translation>Имя там</translation>
    </message>
    <message>
        <source>Compare with %1</source>
        <translation>Сравнение с %1</translation>
    </message>
    <message>
        <source>Only here: %1   Only in other: %2   Different: %3</source>
        <translation>Только здесь: %1   Только в другой: %2   Различаются: %3</translation>
    </message>
    <message numerus="yes">
        <source>This table: %n entries</source>
        <translation>
            <numerusform>Эта таблица: %n запись</numerusform>
            <numerusform>Эта таблица: %n записи</numerusform>
            <numerusform>Эта таблица: %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n entries</source>
        <translation>
            <numerusform>%1: %n запись</numerusform>
            <numerusform>%1: %n записи</numerusform>
            <numerusform>%1: %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Copy to this table</source>
        <translation>&amp;Копировать сюда</translation>
    </message>
    <message>
        <source>Gives this table the other table&apos;s entry of each selected line: added when only there, name and band when they differ (Alt+C).</source>
        <translation>Переносит в эту таблицу запись другой таблицы для каждой выбранной строки: добавляет, если она есть только там, или меняет имя и диапазон, если они различаются (Alt+К).</translation>
    </message>
    <message>
        <source># at open</source>
        <translation>№ при открытии</translation>
    </message>
    <message>
        <source>Name at open</source>
        <translation>Имя при открытии</translation>
    </message>
    <message>
        <source>Changes since open</source>
        <translation>Изменения с открытия</translation>
    </message>
    <message>
        <source>Changes since open: %1</source>
        <translation>Изменения с открытия: %1</translation>
    </message>
    <message>
        <source>&amp;Copy back as opened</source>
        <translation>&amp;Копировать обратно</translation>
    </message>
    <message>
        <source>Gives each selected line&apos;s entry back what it had when the table was opened: added again when it was removed, its name and band when they changed (Alt+C). Entries added since are left as they are.</source>
        <translation>Возвращает записи каждой выбранной строки то, что у неё было при открытии таблицы: удалённую добавляет снова, изменённой возвращает имя и диапазон (Alt+К). Записи, добавленные после открытия, остаются как есть.</translation>
    </message>
    <message>
        <source>Added since open: %1   Removed: %2   Changed: %3</source>
        <translation>Добавлено с открытия: %1   Удалено: %2   Изменено: %3</translation>
    </message>
    <message numerus="yes">
        <source>No entry was added, removed or changed since the table was opened; %n moved.</source>
        <translation>
            <numerusform>С открытия таблицы ни одна запись не добавлена, не удалена и не изменена; перемещено записей: %n.</numerusform>
            <numerusform>С открытия таблицы ни одна запись не добавлена, не удалена и не изменена; перемещено записей: %n.</numerusform>
            <numerusform>С открытия таблицы ни одна запись не добавлена, не удалена и не изменена; перемещено записей: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>No changes since the table was opened.</source>
        <translation>С открытия таблицы изменений нет.</translation>
    </message>
    <message numerus="yes">
        <source>as opened: %n entries</source>
        <translation>
            <numerusform>при открытии: %n запись</numerusform>
            <numerusform>при открытии: %n записи</numerusform>
            <numerusform>при открытии: %n записей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvImport</name>
    <message>
        <source>%1 error: &quot;%2&quot; can&apos;t be taken.</source>
        <translation>Ошибка %1: «%2» не подходит.</translation>
    </message>
    <message>
        <source>%1 is a character that does not show.</source>
        <translation>%1 — невидимый символ.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source>A spreadsheet dropped the leading zeros of MCC and MNC codes (01 became 1): open the CSV with the mcc and mnc columns as text (LibreOffice Calc: Column type Text in the Text Import dialog; pandas: dtype=str, keep_default_na=False).</source>
        <translation>Электронная таблица отбросила ведущие нули в кодах MCC и MNC (01 стало 1): открывайте CSV со столбцами mcc и mnc как текстом (LibreOffice Calc: тип столбца «Текст» в окне импорта текста; pandas: dtype=str, keep_default_na=False).</translation>
    </message>
    <message>
        <source>PLMN error: &quot;%1&quot; is not the code&apos;s three bytes, e.g. 0x52F010 (leave it empty for a new entry).</source>
        <translation>Ошибка PLMN: «%1» — не три байта кода, например 0x52F010 (для новой записи оставьте пустым).</translation>
    </message>
    <message>
        <source>MCC error: &quot;%1&quot; is a number that has lost its leading zeros: %2?</source>
        <translation>Ошибка MCC: «%1» — число, потерявшее ведущие нули: %2?</translation>
    </message>
    <message>
        <source>MNC error: &quot;%1&quot; is a number that has lost its leading zeros: %2?</source>
        <translation>Ошибка MNC: «%1» — число, потерявшее ведущие нули: %2?</translation>
    </message>
    <message>
        <source>MNC error: &quot;%1&quot; may be 0%1 that lost its leading zero, as codes elsewhere in this file did.</source>
        <translation>Ошибка MNC: «%1» может быть 0%1 без ведущего нуля, как другие коды в этом файле.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more problems.</source>
        <translation>
            <numerusform>... и ещё %n ошибка.</numerusform>
            <numerusform>... и ещё %n ошибки.</numerusform>
            <numerusform>... и ещё %n ошибок.</numerusform>
        </translation>
    </message>
    <message>
        <source>MCC-MNC code error: line %1 has this code too.</source>
        <translation>Ошибка кода MCC-MNC: этот код есть и в строке %1.</translation>
    </message>
    <message>
        <source>the table has no room for this entry: an operator table holds at most %1 entries.</source>
        <translation>в таблице нет места для этой записи: в таблице операторов может быть не больше %1 записей.</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>a field in quotes is not closed: the file ends inside it</source>
        <translation>поле в кавычках не закрыто: файл кончается внутри него</translation>
    </message>
    <message>
        <source>text follows the closing quote of a field (a quote inside quotes is written twice)</source>
        <translation>после закрывающей кавычки поля идёт текст (кавычка внутри кавычек пишется дважды)</translation>
    </message>
    <message>
        <source>a quote inside a field that does not start with one (put the field in quotes and write the quote twice)</source>
        <translation>кавычка внутри поля, которое не начинается с кавычки (заключите поле в кавычки, а кавычку напишите дважды)</translation>
    </message>
    <message>
        <source>a carriage return (CR) without a line feed (LF) after it</source>
        <translation>возврат каретки (CR) без перевода строки (LF) после него</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text: byte %1 (byte %2 of the line) is no UTF-8 character</source>
        <translation>файл — не текст UTF-8: байт %1 (байт %2 в строке) — не символ UTF-8</translation>
    </message>
    <message>
        <source>a field holds more than %1 bytes, more than any column of an operator table (a name holds at most %2 characters)</source>
        <translation>поле длиннее %1 байт — больше, чем вмещает любой столбец таблицы оператора (имя — не больше %2 символов)</translation>
    </message>
</context>
<context>
    <name>CsvTable</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>no header; the first line must name the columns %1</source>
        <translation>нет заголовка; первая строка должна назвать столбцы %1</translation>
    </message>
    <message>
        <source>the header names the column &quot;%1&quot; twice</source>
        <translation>столбец «%1» назван в заголовке дважды</translation>
    </message>
    <message>
        <source>the header has no column %1; the first line must name the columns %2</source>
        <translation>в заголовке нет столбца %1; первая строка должна назвать столбцы %2</translation>
    </message>
    <message>
        <source>the file passes %1 bytes (64 MiB) here, more than a CSV table may have</source>
        <translation>здесь файл превышает %1 байт (64 МиБ), больше, чем может быть в таблице CSV</translation>
    </message>
    <message>
        <source>1 field, but the header has %1</source>
        <translation>1 поле, а в заголовке их %1</translation>
    </message>
    <message>
        <source>the CSV file</source>
        <translation>файл CSV</translation>
    </message>
    <message numerus="yes">
        <source>%n fields, but the header has %1</source>
        <translation>
            <numerusform>%n поле, а в заголовке их %1</numerusform>
            <numerusform>%n поля, а в заголовке их %1</numerusform>
            <numerusform>%n полей, а в заголовке их %1</numerusform>
        </translation>
    </message>
    <message>
        <source>save the CSV as UTF-8 (LibreOffice Calc: File &gt; Save As, Text CSV, Edit filter settings, Character set &quot;Unicode (UTF-8)&quot;; Excel: Save as type &quot;CSV UTF-8&quot;)</source>
        <translation>сохраните CSV в UTF-8 (LibreOffice Calc: Файл &gt; Сохранить как, Текст CSV, Изменить настройки фильтра, Кодировка «Юникод (UTF-8)»; Excel: Тип файла «CSV UTF-8»)</translation>
    </message>
    <message>
        <source>this is an operator table file, not a CSV file: open it as a table (File &gt; Open; quennel export makes a CSV of it)</source>
        <translation>это файл таблицы операторов, а не CSV: откройте его как таблицу (Файл &gt; Открыть; CSV из него делает quennel export)</translation>
    </message>
    <message>
        <source>the file is %1, not a CSV file: save the sheet as CSV in the spreadsheet (File &gt; Save As, Text CSV)</source>
        <translation>файл — %1, а не CSV: сохраните лист в CSV в программе электронных таблиц (Файл &gt; Сохранить как, Текст CSV)</translation>
    </message>
    <message>
        <source>the file is %1, not a CSV file</source>
        <translation>файл — %1, а не CSV</translation>
    </message>
    <message>
        <source>The file is not UTF-8: it was read as %1 text.</source>
        <translation>Файл не в UTF-8: он прочитан как текст в %1.</translation>
    </message>
    <message>
        <source>%1, nor %2 text; %3</source>
        <translation>%1, и не текст в %2; %3</translation>
    </message>
</context>
<context>
    <name>DiskGuard</name>
    <message>
        <source>The backup %1 was not written (%2); it was left as it is.</source>
        <translation>Резервная копия %1 не записана (%2); она оставлена как есть.</translation>
    </message>
</context>
<context>
    <name>Editing</name>
    <message>
        <source>the MCC field is empty</source>
        <translation>поле MCC пустое</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mobile country code</source>
        <translation>«%1» — не код страны (MCC)</translation>
    </message>
    <message>
        <source>three decimal digits</source>
        <translation>три десятичные цифры</translation>
    </message>
    <message>
        <source>three digits 0-9 or :;&lt;=&gt;? (10-15)</source>
        <translation>три цифры 0-9 или :;&lt;=&gt;? (10-15)</translation>
    </message>
    <message>
        <source>MCC error: %1. Type exactly %2, e.g. 250.</source>
        <translation>Ошибка MCC: %1. Введите ровно %2, например 250.</translation>
    </message>
    <message>
        <source>the MNC field is empty</source>
        <translation>поле MNC пустое</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mobile network code</source>
        <translation>«%1» — не код сети (MNC)</translation>
    </message>
    <message>
        <source>two or three decimal digits</source>
        <translation>две или три десятичные цифры</translation>
    </message>
    <message>
        <source>two or three digits 0-9 or :;&lt;=&gt;? (10-15)</source>
        <translation>две или три цифры 0-9 или :;&lt;=&gt;? (10-15)</translation>
    </message>
    <message>
        <source>MNC error: %1. Type %2, e.g. 01 or 260.</source>
        <translation>Ошибка MNC: %1. Введите %2, например 01 или 260.</translation>
    </message>
    <message>
        <source>the net band field is empty</source>
        <translation>поле диапазона пустое</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a byte text</source>
        <translation>«%1» — не запись байта</translation>
    </message>
    <message>
        <source>Net band error: %1. Type 0x and two hex digits, e.g. 0x01.</source>
        <translation>Ошибка диапазона: %1. Введите 0x и две шестнадцатеричные цифры, например 0x01.</translation>
    </message>
    <message>
        <source>Operator name error: &quot;%1&quot; (%2) is not in the table&apos;s code page (%3).</source>
        <translation>Ошибка в имени оператора: «%1» (%2) нет в кодовой странице таблицы (%3).</translation>
    </message>
    <message>
        <source>Operator name error: the name is %1 bytes long; a name holds at most %2.</source>
        <translation>Ошибка в имени оператора: имя длиной %1 байт, а допустимо не больше %2.</translation>
    </message>
    <message>
        <source>MCC-MNC code error: Found double at strign %1</source>
        <translation>Ошибка кода MCC-MNC: такой код уже есть в строке %1</translation>
    </message>
    <message>
        <source>The table holds %1 entries, the most an operator table may have. Delete an entry before adding one.</source>
        <translation>В таблице %1 записей — больше в таблице операторов быть не может. Удалите запись, прежде чем добавлять новую.</translation>
    </message>
</context>
<context>
    <name>EntriesEdit</name>
    <message>
        <source>Entry %1, %2: %3</source>
        <translation>Запись %1, %2: %3</translation>
    </message>
</context>
<context>
    <name>EntryDialog</name>
    <message>
        <source>Edit entry</source>
        <translation>Изменение записи</translation>
    </message>
    <message>
        <source>Operator name:</source>
        <translation>Оператор:</translation>
    </message>
    <message>
        <source>MCC-MNC:</source>
        <translation>MCC-MNC:</translation>
    </message>
    <message>
        <source>Net band:</source>
        <translation>Диапазон:</translation>
    </message>
    <message>
        <source>The entry&apos;s record as the table holds it: the five fixed bytes, then the name&apos;s</source>
        <translation>Запись в том виде, в каком её хранит таблица: пять постоянных байтов, затем байты имени</translation>
    </message>
    <message>
        <source>Record bytes:</source>
        <translation>Байты записи:</translation>
    </message>
    <message numerus="yes">
        <source>Edit %n entries</source>
        <translation>
            <numerusform>Изменить %n запись</numerusform>
            <numerusform>Изменить %n записи</numerusform>
            <numerusform>Изменить %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>Codes are not changed for several entries at once: no two entries may hold one code. Edit one entry to change its code.</source>
        <translation>Коды нескольких записей сразу не меняются: у двух записей не может быть одного кода. Чтобы сменить код, измените одну запись.</translation>
    </message>
    <message>
        <source>keep each row&apos;s band</source>
        <translation>у каждой строки свой диапазон</translation>
    </message>
    <message>
        <source>Text replaced within each selected name (case counts); empty leaves the names</source>
        <translation>Текст, заменяемый в каждом выбранном имени (с учётом регистра); пустое поле оставляет имена как есть</translation>
    </message>
    <message>
        <source>Find in names:</source>
        <translation>Найти в именах:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Заменить на:</translation>
    </message>
</context>
<context>
    <name>EntryGrid</name>
    <message>
        <source>Operator name</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>MCC-MNC</source>
        <translation>MCC-MNC</translation>
    </message>
    <message>
        <source>Net band</source>
        <translation>Диап.</translation>
    </message>
    <message>
        <source>Hex code</source>
        <translation>Hex-код</translation>
    </message>
    <message>
        <source>Bytes: %1</source>
        <translation>Байты: %1</translation>
    </message>
</context>
<context>
    <name>EntrySteps</name>
    <message>
        <source>Add %1</source>
        <translation>добавление %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>удаление %1</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>переименование %1</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>перемещение %1</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>изменение %1</translation>
    </message>
    <message>
        <source>Import 1 entry</source>
        <translation>импорт 1 записи</translation>
    </message>
    <message numerus="yes">
        <source>Delete %n entries</source>
        <translation>
            <numerusform>удаление %n записи</numerusform>
            <numerusform>удаление %n записей</numerusform>
            <numerusform>удаление %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Import %n entries</source>
        <translation>
            <numerusform>импорт %n записи</numerusform>
            <numerusform>импорт %n записей</numerusform>
            <numerusform>импорт %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>Cut %1</source>
        <translation>вырезание %1</translation>
    </message>
    <message numerus="yes">
        <source>Cut %n entries</source>
        <translation>
            <numerusform>вырезание %n записи</numerusform>
            <numerusform>вырезание %n записей</numerusform>
            <numerusform>вырезание %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>Paste %1</source>
        <translation>вставка %1</translation>
    </message>
    <message numerus="yes">
        <source>Paste %n entries</source>
        <translation>
            <numerusform>вставка %n записи</numerusform>
            <numerusform>вставка %n записей</numerusform>
            <numerusform>вставка %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edit %n entries</source>
        <translation>
            <numerusform>изменение %n записи</numerusform>
            <numerusform>изменение %n записей</numerusform>
            <numerusform>изменение %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace in 1 name</source>
        <translation>замена в 1 имени</translation>
    </message>
    <message numerus="yes">
        <source>Replace in %n names</source>
        <translation>
            <numerusform>замена в %n имени</numerusform>
            <numerusform>замена в %n именах</numerusform>
            <numerusform>замена в %n именах</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EntryTable</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>more than %1 bytes</source>
        <translation>больше %1 байт</translation>
    </message>
    <message>
        <source>%1 is %2 long, too large for an operator table (at most %3 bytes)</source>
        <translation>%1 длиной %2 — слишком велик для таблицы операторов (не больше %3 байт)</translation>
    </message>
    <message>
        <source>Record %1, which starts at byte offset %2, is cut off</source>
        <translation>Запись %1, начинающаяся со смещения %2, обрезана</translation>
    </message>
    <message>
        <source>%1 holds more than %2 entries, the most an operator table may have.</source>
        <translation>%1: больше %2 записей, а больше в таблице операторов быть не может.</translation>
    </message>
</context>
<context>
    <name>FileErrorText</name>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Папки %1 нет.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 — файл, а не папка.</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>Это папка.</translation>
    </message>
    <message>
        <source>You may not read it.</source>
        <translation>У вас нет права его читать.</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Файл только для чтения.</translation>
    </message>
    <message>
        <source>You may not write in the folder %1.</source>
        <translation>У вас нет права записи в папку %1.</translation>
    </message>
    <message>
        <source>%1 is %2, not an operator table.</source>
        <translation>%1 — %2, а не таблица операторов.</translation>
    </message>
    <message>
        <source>%1 is %2, not a CSV file.</source>
        <translation>%1 — %2, а не файл CSV.</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>a PNG picture</source>
        <translation>рисунок PNG</translation>
    </message>
    <message>
        <source>a JPEG picture</source>
        <translation>рисунок JPEG</translation>
    </message>
    <message>
        <source>a GIF picture</source>
        <translation>рисунок GIF</translation>
    </message>
    <message>
        <source>a PDF document</source>
        <translation>документ PDF</translation>
    </message>
    <message>
        <source>a spreadsheet workbook (xlsx or ods)</source>
        <translation>книга электронной таблицы (xlsx или ods)</translation>
    </message>
    <message>
        <source>a ZIP archive</source>
        <translation>архив ZIP</translation>
    </message>
    <message>
        <source>a text file</source>
        <translation>текстовый файл</translation>
    </message>
    <message>
        <source>an operator table file</source>
        <translation>файл таблицы операторов</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>name, MCC-MNC or band</source>
        <translation>имя, MCC-MNC или диапазон</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Rege&amp;x</source>
        <translation>Рег. в&amp;ыр.</translation>
    </message>
    <message>
        <source>The find text is a regular expression, e.g. ^MTS or (\w+) (\d+); it finds in names only.</source>
        <translation>Искомый текст — регулярное выражение, например ^MTS или (\w+) (\d+); ищется только в именах.</translation>
    </message>
    <message>
        <source>Match ca&amp;se</source>
        <translation>Ре&amp;гистр</translation>
    </message>
    <message>
        <source>Capital and small letters count as different; the find looks in names only.</source>
        <translation>Заглавные и строчные буквы различаются; поиск идёт только в именах.</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>&amp;Заменить на:</translation>
    </message>
    <message>
        <source>What takes the place of each match in the names of the rows shown. With Regex on, \1 to \9 put in what the expression&apos;s brackets caught, \0 the whole match, \\ a backslash. Enter replaces the next match from the current row on; Ctrl+Enter replaces them all.</source>
        <translation>Чем заменяется каждое совпадение в именах показанных строк. При включённом «Рег. выр.» \1–\9 вставляют то, что захватили скобки выражения, \0 — всё совпадение, \\ — обратную косую черту. Enter заменяет следующее совпадение начиная с текущей строки; Ctrl+Enter — все совпадения.</translation>
    </message>
    <message>
        <source>Re&amp;place</source>
        <translation>За&amp;менить</translation>
    </message>
    <message>
        <source>Replaces in the next name that holds a match, from the current row on (Enter).</source>
        <translation>Заменяет в следующем имени с совпадением, начиная с текущей строки (Enter).</translation>
    </message>
    <message>
        <source>Replace a&amp;ll</source>
        <translation>Замени&amp;ть все</translation>
    </message>
    <message>
        <source>Replaces every match in the names of the rows shown, as one step (Ctrl+Enter).</source>
        <translation>Заменяет все совпадения в именах показанных строк одним действием (Ctrl+Enter).</translation>
    </message>
</context>
<context>
    <name>FindControl</name>
    <message>
        <source>Not valid</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>GoToDialog</name>
    <message>
        <source>Go to entry</source>
        <translation>Переход к записи</translation>
    </message>
    <message>
        <source>Entry &amp;number or MCC-MNC code:</source>
        <translation>&amp;Номер записи или код MCC-MNC:</translation>
    </message>
    <message>
        <source>e.g. 12, 250-01 or 25001</source>
        <translation>например, 12, 250-01 или 25001</translation>
    </message>
    <message>
        <source>A number goes to the entry with that sequence number; an MCC-MNC code, with or without its dash, to the entry that has it.</source>
        <translation>Номер ведёт к записи с этим порядковым номером; код MCC-MNC, с дефисом или без, — к записи с этим кодом.</translation>
    </message>
</context>
<context>
    <name>HeaderSort</name>
    <message>
        <source>Click to put the rows back in file order (Unsorted)</source>
        <translation>Щёлкните, чтобы вернуть строки в порядок файла («Как в файле»)</translation>
    </message>
    <message>
        <source>Click to sort by operator name</source>
        <translation>Щёлкните, чтобы отсортировать по имени оператора</translation>
    </message>
    <message>
        <source>Click to sort by MCC-MNC</source>
        <translation>Щёлкните, чтобы отсортировать по MCC-MNC</translation>
    </message>
    <message>
        <source>The rows sort by name, MCC-MNC or number: click one of those headers</source>
        <translation>Строки сортируются по имени, MCC-MNC или номеру: щёлкните один из этих заголовков</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>  --codepage NAME   Reads and writes names through code page NAME (1251,
                    1252, koi8-r, cp866, ...) instead of the one chosen in
                    the editor.
</source>
        <translation>  --codepage NAME   Читать и писать имена в кодовой странице NAME (1251,
                    1252, koi8-r, cp866, ...) вместо выбранной в редакторе.
</translation>
    </message>
    <message>
        <source>
Exit status: 0 when written, 1 when a file can&apos;t be read or written.
</source>
        <translation>
Код выхода: 0 — записано, 1 — файл не удаётся прочитать или записать.
</translation>
    </message>
    <message>
        <source>
Exit status: 0 when written, 1 when the CSV file has problems or a file
can&apos;t be read or written.
</source>
        <translation>
Код выхода: 0 — записано, 1 — в CSV есть ошибки или файл не удаётся
прочитать или записать.
</translation>
    </message>
    <message>
        <source>Usage: quennel check TABLE [--providers FILE] [--codepage NAME]

Lists each suspicious row of TABLE (an MCC-MNC in several rows, digits that
are not decimal, MCC 000, a name still &quot;???&quot;), then, as notes, codes the
providers database does not know. Notes never change the exit status.

Options:
  --providers FILE  Reads the providers database from FILE.
</source>
        <translation>Использование: quennel check TABLE [--providers FILE] [--codepage NAME]

Показывает подозрительные строки TABLE (MCC-MNC в нескольких строках,
недесятичные цифры, MCC 000, имя всё ещё «???»), затем, как примечания,
коды, которых нет в базе операторов. Примечания не меняют код выхода.

Параметры:
  --providers FILE  Читать базу операторов из FILE.
</translation>
    </message>
    <message>
        <source>
Exit status: 0 when no row is suspicious, 1 when any is, 2 when TABLE
can&apos;t be read.
</source>
        <translation>
Код выхода: 0 — подозрительных строк нет, 1 — есть, 2 — TABLE не удаётся
прочитать.
</translation>
    </message>
    <message>
        <source>
Exit status: 0 when the tables are equal, 1 when not, 2 on an error.
</source>
        <translation>
Код выхода: 0 — таблицы равны, 1 — нет, 2 — ошибка.
</translation>
    </message>
    <message>
        <source>Usage: quennel export TABLE [CSV] [--codepage NAME]

Writes TABLE as UTF-8 CSV under the header number,mcc,mnc,band,name,plmn,
in file order: to the file CSV (replaced only once every byte is written),
or to standard output without CSV or when CSV is -. A CSV that exists and
is not a regular file (a device, a FIFO) is refused.

Options:
</source>
        <translation>Использование: quennel export TABLE [CSV] [--codepage NAME]

Записывает TABLE в CSV (UTF-8) с заголовком number,mcc,mnc,band,name,plmn,
в порядке файла: в файл CSV (он заменяется, только когда записан целиком)
или в стандартный вывод — без CSV или когда CSV — это -. Существующий CSV,
который не обычный файл (устройство, FIFO), не заменяется.

Параметры:
</translation>
    </message>
    <message>
        <source>Usage: quennel import CSV TABLE [--codepage NAME]

Writes TABLE from the CSV file CSV (as export writes it; number may be left
out). All or nothing: a CSV file with any bad row leaves TABLE as it was and
lists the problems, the first 20 of them with their lines. TABLE - writes
the table to standard output; a TABLE that exists and is not a regular file
(a device, a FIFO) is refused.

Options:
</source>
        <translation>Использование: quennel import CSV TABLE [--codepage NAME]

Записывает TABLE из файла CSV (в том виде, как его пишет export; столбец
number можно опустить). Целиком или никак: если в CSV есть плохая строка,
TABLE не меняется, а ошибки выводятся — первые 20, с номерами строк.
TABLE - пишет таблицу в стандартный вывод; существующий TABLE, который не
обычный файл (устройство, FIFO), не заменяется.

Параметры:
</translation>
    </message>
    <message>
        <source>  --serial S         The phone with serial S, when several are connected.
  --adb PATH         Runs adb from PATH instead of the adbPath setting or PATH.
  --timeout SECONDS  Gives up on an adb command after SECONDS (60).
</source>
        <translation>  --serial S         Телефон с серийным номером S, если подключено несколько.
  --adb PATH         Запускать adb из PATH вместо настройки adbPath или PATH.
  --timeout SECONDS  Прерывать команду adb через SECONDS секунд (60).
</translation>
    </message>
    <message>
        <source>Usage: quennel pull [OPTIONS] [TABLE]

Reads the operator-name table from the phone connected through adb (USB
debugging on) and writes it to TABLE (plmn_text_table.bin in the current
folder). The phone&apos;s file is also kept as it was, dated, under the user&apos;s
data folder, for restore.

Options:
</source>
        <translation>Использование: quennel pull [ПАРАМЕТРЫ] [TABLE]

Читает таблицу имён операторов с телефона, подключённого через adb (отладка
по USB включена), и записывает её в TABLE (plmn_text_table.bin в текущей
папке). Файл телефона также сохраняется как есть, с датой, в папке данных
пользователя, для restore.

Параметры:
</translation>
    </message>
    <message>
        <source>  --force            Replaces TABLE when it exists.

Exit status: 0 when read, 1 when not, 2 on a usage error.
</source>
        <translation>  --force            Заменить TABLE, если он уже есть.

Код выхода: 0 — прочитано, 1 — нет, 2 — ошибка в аргументах.
</translation>
    </message>
    <message>
        <source>Usage: quennel push [OPTIONS] TABLE

Writes TABLE over the phone&apos;s operator-name table: with root (adb root and
adb remount, or su), beside the phone&apos;s file first, then renamed over it,
then read back and compared byte for byte. The phone&apos;s file as it was is
kept first. The phone shows the new names after a restart.

Options:
</source>
        <translation>Использование: quennel push [ПАРАМЕТРЫ] TABLE

Записывает TABLE вместо таблицы имён операторов телефона: с правами root
(adb root и adb remount или su), сначала рядом с файлом телефона, затем
переименованием поверх него, затем читает обратно и сверяет байт в байт.
Прежний файл телефона сначала сохраняется. Телефон покажет новые имена
после перезагрузки.

Параметры:
</translation>
    </message>
    <message>
        <source>  --force            Writes even when the phone&apos;s table changed since it
                     was read, or TABLE is a backup (name ending in ~).

Exit status: 0 when written, 1 when not, 2 on a usage error.
</source>
        <translation>  --force            Записать, даже если таблица телефона изменилась после
                     чтения или TABLE — резервная копия (имя на ~).

Код выхода: 0 — записано, 1 — нет, 2 — ошибка в аргументах.
</translation>
    </message>
    <message>
        <source>Usage: quennel restore [OPTIONS]

Writes the phone&apos;s original table (the first one kept from this phone) back,
as push writes a table.

Options:
</source>
        <translation>Использование: quennel restore [ПАРАМЕТРЫ]

Записывает в телефон его исходную таблицу (первую сохранённую с этого
телефона) так же, как push записывает таблицу.

Параметры:
</translation>
    </message>
    <message>
        <source>  --force            Writes even when the phone&apos;s table changed since it
                     was read.

Exit status: 0 when written, 1 when not, 2 on a usage error.
</source>
        <translation>  --force            Записать, даже если таблица телефона изменилась после
                     чтения.

Код выхода: 0 — записано, 1 — нет, 2 — ошибка в аргументах.
</translation>
    </message>
    <message>
        <source>Usage: quennel [OPTIONS] [TABLE]
       quennel COMMAND [ARGUMENTS]

Quennel edits the operator-name table of Motorola phones (plmn_text_table.bin).
Without a command it starts the editor, with TABLE opened when given.

Options:
  -h, --help           Shows this help.
  -v, --version        Shows the version.
  --providers &lt;FILE&gt;   Reads country and operator hints from FILE instead of
                       the providersPath setting or %1 in
                       %2.
  --codepage &lt;NAME&gt;    Shows names through code page NAME for this run, as
                       View &gt; Code page would; the page chosen there stays
                       the one the next start uses.

Commands (they need no window or display):
  export TABLE [CSV]   Writes the table as CSV, to standard output without CSV.
  import CSV TABLE     Writes TABLE from a CSV file, all or nothing.
  check TABLE          Lists suspicious rows; exit status 1 when there is any.
  diff A B             Lists what differs; exit status 1 when anything does.
  diff TABLE           Lists what changed since the backup TABLE~.
  pull [TABLE]         Reads the table from the phone over adb (USB debugging).
  push TABLE           Writes TABLE to the phone, checked byte for byte.
  restore              Writes the phone&apos;s original table back to it.

export, import, check and diff take --codepage NAME (1251, koi8-r, cp866, ...).
quennel COMMAND --help shows a command&apos;s own usage.
</source>
        <translation>Использование: quennel [ПАРАМЕТРЫ] [TABLE]
               quennel КОМАНДА [АРГУМЕНТЫ]

Quennel редактирует таблицу имён операторов телефонов Motorola
(plmn_text_table.bin). Без команды запускает редактор и открывает TABLE,
если она указана.

Параметры:
  -h, --help           Показать эту справку.
  -v, --version        Показать версию.
  --providers &lt;FILE&gt;   Брать подсказки о странах и операторах из FILE вместо
                       настройки providersPath или %1 в
                       %2.
  --codepage &lt;NAME&gt;    Показывать имена в кодовой странице NAME на этот запуск,
                       как Вид &gt; Кодовая страница; выбранная там страница
                       остаётся для следующего запуска.

Команды (окно и дисплей не нужны):
  export TABLE [CSV]   Записать таблицу в CSV; без CSV — в стандартный вывод.
  import CSV TABLE     Записать TABLE из файла CSV, целиком или никак.
  check TABLE          Показать подозрительные строки; код выхода 1, если есть.
  diff A B             Показать различия; код выхода 1, если они есть.
  diff TABLE           Показать, что изменилось с резервной копии TABLE~.
  pull [TABLE]         Прочитать таблицу с телефона через adb (отладка по USB).
  push TABLE           Записать TABLE в телефон со сверкой байт в байт.
  restore              Вернуть в телефон его исходную таблицу.

--codepage NAME (1251, koi8-r, cp866, ...) — для export, import, check и diff.
quennel КОМАНДА --help показывает справку по команде.
</translation>
    </message>
    <message>
        <source>Usage: quennel diff A B [--codepage NAME]
       quennel diff TABLE [--codepage NAME]

Compares the tables A and B by MCC-MNC and prints the entries only in A, only
in B, and those whose name or band differ.
With one table, compares its backup TABLE~ (the table as it was before the
first save over it) as A with TABLE as B: what the saves changed. Without a
backup it says so and the exit status is 2.

Options:
</source>
        <translation>Использование: quennel diff A B [--codepage NAME]
               quennel diff TABLE [--codepage NAME]

Сравнивает таблицы A и B по MCC-MNC и выводит записи, которые есть только
в A, только в B, и те, у которых различаются имя или диапазон.
С одной таблицей сравнивает её резервную копию TABLE~ (таблицу до первого
сохранения поверх неё) как A с TABLE как B: что изменили сохранения. Если
копии нет, так и сообщает, код выхода 2.

Параметры:
</translation>
    </message>
</context>
<context>
    <name>Marks</name>
    <message>
        <source>MCC-MNC %1 is also in entry %2.</source>
        <translation>MCC-MNC %1 есть и в записи %2.</translation>
    </message>
    <message>
        <source>MCC-MNC %1 is also in entries %2.</source>
        <translation>MCC-MNC %1 есть и в записях %2.</translation>
    </message>
    <message>
        <source>The PLMN code holds digits that are not decimal.</source>
        <translation>В коде PLMN есть не десятичные цифры.</translation>
    </message>
    <message>
        <source>MCC 000 is no country&apos;s code.</source>
        <translation>MCC 000 не принадлежит ни одной стране.</translation>
    </message>
    <message>
        <source>The name is still &quot;???&quot;.</source>
        <translation>Имя всё ещё «???».</translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Не сохранять</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
</context>
<context>
    <name>NameReplacer</name>
    <message>
        <source>Type the text to replace in the Find field.</source>
        <translation>Введите заменяемый текст в поле «Найти».</translation>
    </message>
    <message>
        <source>The regular expression is not valid: %1 (at character %2).</source>
        <translation>Регулярное выражение неверно: %1 (у символа %2).</translation>
    </message>
</context>
<context>
    <name>Phone</name>
    <message>
        <source>No phone with the serial %1 is connected.</source>
        <translation>Телефон с серийным номером %1 не подключён.</translation>
    </message>
    <message>
        <source>No phone is connected. Connect it by USB and turn on USB debugging on it (Settings &gt; Applications &gt; Development &gt; USB debugging), then try again.</source>
        <translation>Телефон не подключён. Подключите его по USB и включите на нём отладку по USB (Настройки &gt; Приложения &gt; Разработка &gt; Отладка по USB), затем попробуйте снова.</translation>
    </message>
    <message>
        <source>Several phones are connected: %1. Choose one by its serial (--serial SERIAL).</source>
        <translation>Подключено несколько телефонов: %1. Выберите один по серийному номеру (--serial SERIAL).</translation>
    </message>
    <message>
        <source>The phone %1 has not allowed this computer yet: accept the &quot;Allow USB debugging?&quot; prompt on the phone, then try again.</source>
        <translation>Телефон %1 ещё не разрешил доступ этому компьютеру: подтвердите на телефоне запрос «Allow USB debugging?» («Разрешить отладку по USB?»), затем попробуйте снова.</translation>
    </message>
    <message>
        <source>The phone %1 is %2. Unplug it and plug it in again, then try again.</source>
        <translation>Телефон %1 в состоянии %2. Отключите его и подключите снова, затем попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>adb (%1) can&apos;t be started: %2.</source>
        <translation>Не удаётся запустить adb (%1): %2.</translation>
    </message>
    <message>
        <source>Cancelled while adb was at work (%1).</source>
        <translation>Отменено во время работы adb (%1).</translation>
    </message>
    <message>
        <source>adb did not answer in time (%1 s, adb %2). Unplug the phone and plug it in again, or run &quot;adb kill-server&quot;, then try again.</source>
        <translation>adb не ответил вовремя (%1 с, adb %2). Отключите телефон и подключите снова или выполните «adb kill-server», затем попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The phone&apos;s file can&apos;t be kept as %1: %2. Nothing was written to the phone.</source>
        <translation>Файл телефона не удаётся сохранить как %1: %2. В телефон ничего не записано.</translation>
    </message>
    <message>
        <source>the folder can&apos;t be made</source>
        <translation>не удаётся создать папку</translation>
    </message>
    <message>
        <source>There is not enough space on the phone for %1. Free some space on that partition, then try again.</source>
        <translation>На телефоне не хватает места для %1. Освободите место в этом разделе, затем попробуйте снова.</translation>
    </message>
    <message>
        <source>%1 is on a read-only file system.</source>
        <translation>%1 находится в файловой системе только для чтения.</translation>
    </message>
    <message>
        <source>adb could not copy %1: %2</source>
        <translation>adb не смог скопировать %1: %2</translation>
    </message>
    <message>
        <source>adb is not installed. Install it (sudo apt install adb), or give its place with --adb PATH or the adbPath setting.</source>
        <translation>adb не установлен. Установите его (sudo apt install adb) или укажите, где он, через --adb PATH или настройку adbPath.</translation>
    </message>
    <message>
        <source>%1 is not a program that can be run.</source>
        <translation>%1 — не программа, которую можно запустить.</translation>
    </message>
    <message>
        <source>Looking for the phone...</source>
        <translation>Поиск телефона...</translation>
    </message>
    <message>
        <source>Reading %1 from the phone...</source>
        <translation>Чтение %1 с телефона...</translation>
    </message>
    <message>
        <source>adb could not read %1: %2</source>
        <translation>adb не смог прочитать %1: %2</translation>
    </message>
    <message>
        <source>The copy of %1 can&apos;t be read: %2</source>
        <translation>Копию %1 не удаётся прочитать: %2</translation>
    </message>
    <message>
        <source>The file to send can&apos;t be written in %1: %2</source>
        <translation>Файл для отправки не удаётся записать в %1: %2</translation>
    </message>
    <message>
        <source>Writing %1 on the phone...</source>
        <translation>Запись %1 на телефон...</translation>
    </message>
    <message>
        <source>The phone&apos;s shell did not finish &quot;%1&quot;: %2</source>
        <translation>Оболочка телефона не завершила «%1»: %2</translation>
    </message>
    <message>
        <source>The phone path &quot;%1&quot; is not used: only a plain absolute path of letters, digits and . _ - / is.</source>
        <translation>Путь на телефоне «%1» не используется: годится только простой абсолютный путь из букв, цифр и . _ - /.</translation>
    </message>
    <message>
        <source>Looking for %1 on the phone...</source>
        <translation>Поиск %1 на телефоне...</translation>
    </message>
    <message>
        <source>The phone has no %1: not at %2, nor anywhere under /system or /a. If this phone keeps it elsewhere, set that path as phoneTablePath in the settings.</source>
        <translation>На телефоне нет %1: ни в %2, ни где-либо в /system или /a. Если этот телефон хранит его в другом месте, укажите этот путь в настройке phoneTablePath.</translation>
    </message>
    <message>
        <source>The phone keeps its old file.</source>
        <translation>На телефоне остался прежний файл.</translation>
    </message>
    <message>
        <source>Asking the phone for root...</source>
        <translation>Запрос прав root у телефона...</translation>
    </message>
    <message>
        <source>The phone gives no root: adb root is refused (&quot;adbd cannot run as root in production builds&quot;) and su is not there or was refused. A rooted phone has su: allow it in its prompt (Superuser) and try again.</source>
        <translation>Телефон не даёт прав root: adb root отклонён («adbd cannot run as root in production builds»), а su нет или в нём отказано. На телефоне с root есть su: разрешите доступ в его запросе (Superuser) и попробуйте снова.</translation>
    </message>
    <message>
        <source>Making %1 writable...</source>
        <translation>Открытие %1 для записи...</translation>
    </message>
    <message>
        <source>The phone refused to make %1 writable (remount). Some firmwares lock the system partition; an unlocked or rooted firmware is needed.</source>
        <translation>Телефон отказался открыть %1 для записи (remount). Некоторые прошивки запирают системный раздел; нужна разблокированная прошивка или прошивка с root.</translation>
    </message>
    <message>
        <source>%1 stays writable until the phone restarts.</source>
        <translation>%1 остаётся открытым для записи до перезагрузки телефона.</translation>
    </message>
    <message>
        <source>The phone could not write %1: %2</source>
        <translation>Телефон не смог записать %1: %2</translation>
    </message>
    <message>
        <source>The copy written on the phone (%1) is not what was sent: the partition may be full.</source>
        <translation>Копия, записанная на телефон (%1), не совпадает с отправленной: возможно, раздел заполнен.</translation>
    </message>
    <message>
        <source>Renaming it over %1...</source>
        <translation>Переименование поверх %1...</translation>
    </message>
    <message>
        <source>The phone could not rename %1 over %2: %3</source>
        <translation>Телефон не смог переименовать %1 поверх %2: %3</translation>
    </message>
    <message>
        <source>Reading %1 back...</source>
        <translation>Обратное чтение %1...</translation>
    </message>
    <message>
        <source>WARNING: %1 on the phone was replaced, but what reads back from it is not what was sent. Do not restart the phone: put its original back with Restore phone original (quennel restore) first.</source>
        <translation>ВНИМАНИЕ: %1 на телефоне заменён, но прочитанное обратно не совпадает с отправленным. Не перезагружайте телефон: сначала верните исходный файл через «Восстановить оригинал телефона» (quennel restore).</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Отменено.</translation>
    </message>
</context>
<context>
    <name>PhoneCommands</name>
    <message>
        <source>--timeout takes a number of seconds (at most 3600), not &quot;%1&quot;.</source>
        <translation>--timeout принимает число секунд (не больше 3600), а не «%1».</translation>
    </message>
    <message>
        <source>Unknown option %1.</source>
        <translation>Неизвестный параметр %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n запись</numerusform>
            <numerusform>%n записи</numerusform>
            <numerusform>%n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>The phone&apos;s file is not a whole table.</source>
        <translation>Файл телефона — не целая таблица.</translation>
    </message>
    <message>
        <source>It is the same as the phone&apos;s table.</source>
        <translation>Она совпадает с таблицей телефона.</translation>
    </message>
    <message>
        <source>It holds the phone&apos;s entries in another order.</source>
        <translation>В ней записи телефона в другом порядке.</translation>
    </message>
    <message>
        <source>Against the phone&apos;s table: %1 only here, %2 only on the phone, %3 different.</source>
        <translation>По сравнению с таблицей телефона: только здесь — %1, только в телефоне — %2, различаются — %3.</translation>
    </message>
    <message>
        <source>The phone shows the new names after a restart (adb -s %1 reboot).</source>
        <translation>Телефон покажет новые имена после перезагрузки (adb -s %1 reboot).</translation>
    </message>
    <message>
        <source>Sending %1 (%2) to %3: %4.
</source>
        <translation>Отправка %1 (%2) в %3: %4.
</translation>
    </message>
    <message>
        <source>%1 is the backup Save keeps (the table before a save), not the saved table. Give --force to send it all the same.
</source>
        <translation>%1 — резервная копия, которую делает «Сохранить» (таблица до сохранения), а не сохранённая таблица. Добавьте --force, чтобы всё же отправить её.
</translation>
    </message>
    <message>
        <source>The phone&apos;s table changed since it was last read here (it is kept as %1). Pull it again, or give --force to write over it.
</source>
        <translation>Таблица телефона изменилась с тех пор, как её читали здесь (она сохранена как %1). Прочитайте её снова (pull) или добавьте --force, чтобы записать поверх.
</translation>
    </message>
    <message>
        <source>Written through %1 and read back: the phone holds the new table byte for byte.
</source>
        <translation>Записано через %1 и прочитано обратно: в телефоне новая таблица байт в байт.
</translation>
    </message>
    <message>
        <source>%1 exists already: give another name, or --force to replace it.
</source>
        <translation>%1 уже есть: укажите другое имя или добавьте --force, чтобы заменить его.
</translation>
    </message>
    <message>
        <source>The table is not at a known place; it was found at %1, which is kept as the phoneTablePath setting.
</source>
        <translation>Таблица не в известном месте; она найдена в %1, этот путь сохранён в настройке phoneTablePath.
</translation>
    </message>
    <message>
        <source>Read %1 from %2 (%3).
</source>
        <translation>Прочитан %1 с %2 (%3).
</translation>
    </message>
    <message>
        <source>The phone&apos;s file is kept as it was in %1.
</source>
        <translation>Файл телефона сохранён как есть в %1.
</translation>
    </message>
    <message>
        <source>%1 can&apos;t be written: %2.
</source>
        <translation>Не удаётся записать %1: %2.
</translation>
    </message>
    <message>
        <source>Written to %1.
</source>
        <translation>Записано в %1.
</translation>
    </message>
    <message>
        <source>Note: the phone&apos;s file does not end at a whole record.
</source>
        <translation>Примечание: файл телефона не кончается целой записью.
</translation>
    </message>
    <message>
        <source>No original of %1 is kept on this computer (in %2): there is nothing to restore.
</source>
        <translation>Исходный файл %1 на этом компьютере не сохранён (в %2): восстанавливать нечего.
</translation>
    </message>
    <message>
        <source>%1 can&apos;t be read: %2.
</source>
        <translation>Не удаётся прочитать %1: %2.
</translation>
    </message>
</context>
<context>
    <name>PhoneMenu</name>
    <message>
        <source>The phone&apos;s file is not a whole table.</source>
        <translation>Файл телефона — не целая таблица.</translation>
    </message>
    <message>
        <source>It is the same as the phone&apos;s table.</source>
        <translation>Она совпадает с таблицей телефона.</translation>
    </message>
    <message>
        <source>It holds the phone&apos;s entries in another order.</source>
        <translation>В ней записи телефона в другом порядке.</translation>
    </message>
    <message>
        <source>Against the phone&apos;s table: %1 only here, %2 only on the phone, %3 different.</source>
        <translation>По сравнению с таблицей телефона: только здесь — %1, только в телефоне — %2, различаются — %3.</translation>
    </message>
    <message>
        <source>Open from p&amp;hone...</source>
        <translation>Открыть с &amp;телефона…</translation>
    </message>
    <message>
        <source>Save &amp;to phone</source>
        <translation>Сохранить в теле&amp;фон</translation>
    </message>
    <message>
        <source>Restore phone ori&amp;ginal</source>
        <translation>Восстановить ори&amp;гинал телефона</translation>
    </message>
    <message>
        <source>Looking for the phone...</source>
        <translation>Поиск телефона...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Stopping adb...</source>
        <translation>Остановка adb...</translation>
    </message>
    <message>
        <source>Cancelled: the phone was left as it was.</source>
        <translation>Отменено: телефон остался как был.</translation>
    </message>
    <message>
        <source>Several phones are connected. Which one?</source>
        <translation>Подключено несколько телефонов. Какой из них?</translation>
    </message>
    <message>
        <source>Open from phone</source>
        <translation>Открыть с телефона</translation>
    </message>
    <message>
        <source>%1 can&apos;t be written: %2.</source>
        <translation>Не удаётся записать %1: %2.</translation>
    </message>
    <message>
        <source>From the phone %1: %2 (%3)</source>
        <translation>С телефона %1: %2 (%3)</translation>
    </message>
    <message>
        <source>- found there, not at a known place.</source>
        <translation>— найдена там, а не в известном месте.</translation>
    </message>
    <message>
        <source>Save to phone</source>
        <translation>Сохранить в телефон</translation>
    </message>
    <message>
        <source>Restore phone original</source>
        <translation>Восстановить оригинал телефона</translation>
    </message>
    <message>
        <source>No original of %1 is kept on this computer (in %2): there is nothing to restore.</source>
        <translation>Исходный файл %1 на этом компьютере не сохранён (в %2): восстанавливать нечего.</translation>
    </message>
    <message>
        <source>the phone&apos;s original (%1)</source>
        <translation>оригинал телефона (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Write %1 (%n entries) to %2, over %3?</source>
        <translation>
            <numerusform>Записать %1 (%n запись) в %2 поверх %3?</numerusform>
            <numerusform>Записать %1 (%n записи) в %2 поверх %3?</numerusform>
            <numerusform>Записать %1 (%n записей) в %2 поверх %3?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is the backup Save keeps (the table before a save), not the saved table.</source>
        <translation>%1 — резервная копия, которую делает «Сохранить» (таблица до сохранения), а не сохранённая таблица.</translation>
    </message>
    <message>
        <source>The phone&apos;s table is not the one that was opened here: it changed since. Its file is kept in %1.</source>
        <translation>Таблица телефона — не та, что была открыта здесь: она с тех пор изменилась. Её файл сохранён в %1.</translation>
    </message>
    <message>
        <source>Written through %1 and read back: the phone holds the new table byte for byte.</source>
        <translation>Записано через %1 и прочитано обратно: в телефоне новая таблица байт в байт.</translation>
    </message>
    <message>
        <source>The phone shows the new names after a restart. Restart it now?</source>
        <translation>Телефон покажет новые имена после перезагрузки. Перезагрузить его сейчас?</translation>
    </message>
    <message>
        <source>Restart the phone</source>
        <translation>Перезагрузка телефона</translation>
    </message>
    <message>
        <source>Restarting the phone...</source>
        <translation>Перезагрузка телефона...</translation>
    </message>
</context>
<context>
    <name>ProblemsDialog</name>
    <message>
        <source>%1 was not imported</source>
        <translation>%1 не импортирован</translation>
    </message>
    <message>
        <source>%1 was not imported; the table is unchanged.</source>
        <translation>%1 не импортирован; таблица не изменилась.</translation>
    </message>
    <message>
        <source>1 problem:</source>
        <translation>1 ошибка:</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copies the selected problems, or every one when none is selected.</source>
        <translation>Копирует выбранные ошибки, а если ничего не выбрано — все.</translation>
    </message>
    <message numerus="yes">
        <source>%n problems:</source>
        <translation>
            <numerusform>%n ошибка:</numerusform>
            <numerusform>%n ошибки:</numerusform>
            <numerusform>%n ошибок:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProviderDatabase</name>
    <message>
        <source>%1 is not a mobile providers database: its root element is &lt;%2&gt;.</source>
        <translation>%1 — не база операторов связи: её корневой элемент &lt;%2&gt;.</translation>
    </message>
    <message>
        <source>The providers database %1 can&apos;t be read: line %2, column %3: %4.</source>
        <translation>Не удалось прочитать базу операторов %1: строка %2, столбец %3: %4.</translation>
    </message>
    <message>
        <source>The providers database %1 lists no network codes.</source>
        <translation>В базе операторов %1 нет ни одного кода сети.</translation>
    </message>
    <message>
        <source>No country known for MCC %1</source>
        <translation>Страна с MCC %1 неизвестна</translation>
    </message>
    <message>
        <source>%1: no operator known for %2</source>
        <translation>%1: оператор с кодом %2 неизвестен</translation>
    </message>
    <message>
        <source>note: entry %1, %2: %3</source>
        <translation>примечание: запись %1, %2: %3</translation>
    </message>
    <message>
        <source>no country known for MCC %1 (a typo?)</source>
        <translation>страна с MCC %1 неизвестна (опечатка?)</translation>
    </message>
    <message>
        <source>no operator known for %1 in %2</source>
        <translation>оператор с кодом %1 в стране %2 неизвестен</translation>
    </message>
    <message>
        <source>The code list %1 lists no network codes.</source>
        <translation>В списке кодов %1 нет кодов сетей.</translation>
    </message>
    <message>
        <source>The providers database %1 declares entities (&lt;!ENTITY&gt;), which a providers database never needs; it is not read.</source>
        <translation>База операторов %1 объявляет сущности (&lt;!ENTITY&gt;), которые ей не нужны; она не прочитана.</translation>
    </message>
    <message>
        <source>Reading the providers database was cancelled.</source>
        <translation>Чтение базы операторов отменено.</translation>
    </message>
    <message>
        <source>(a country without a name)</source>
        <translation>(страна без названия)</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1: файла нет.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1: это не обычный файл.</translation>
    </message>
    <message>
        <source>%1 is %2 bytes long, too large to be one.</source>
        <translation>%1: %2 байт, слишком большой файл.</translation>
    </message>
    <message>
        <source>%1 can&apos;t be read: %2.</source>
        <translation>%1: не удаётся прочитать: %2.</translation>
    </message>
    <message>
        <source>%1 is too large to be one.</source>
        <translation>%1: слишком большой файл.</translation>
    </message>
    <message>
        <source>The code list %1</source>
        <translation>Список кодов %1</translation>
    </message>
    <message>
        <source>The providers database %1</source>
        <translation>База операторов %1</translation>
    </message>
    <message>
        <source>The providers database %1 can&apos;t be read: there is not enough memory.</source>
        <translation>Не удаётся прочитать базу операторов %1: не хватает памяти.</translation>
    </message>
    <message>
        <source>The providers database can&apos;t be read: there is not enough memory.</source>
        <translation>Не удаётся прочитать базу операторов: не хватает памяти.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> и ещё %1</translation>
    </message>
</context>
<context>
    <name>ReplaceControl</name>
    <message>
        <source>No name shown holds &quot;%1&quot;.</source>
        <translation>Ни одно показанное имя не содержит «%1».</translation>
    </message>
    <message>
        <source>Replaced in 1 name: %1</source>
        <translation>Заменено в 1 имени: %1</translation>
    </message>
    <message>
        <source>%1 left as it is: %2</source>
        <translation>%1 оставлена как есть: %2</translation>
    </message>
    <message>
        <source>Replaced in 1 name</source>
        <translation>Заменено в 1 имени</translation>
    </message>
    <message numerus="yes">
        <source>Replaced in %n names</source>
        <translation>
            <numerusform>Заменено в %n имени</numerusform>
            <numerusform>Заменено в %n именах</numerusform>
            <numerusform>Заменено в %n именах</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left: too long</source>
        <translation>
            <numerusform>%n оставлено: слишком длинное</numerusform>
            <numerusform>%n оставлено: слишком длинные</numerusform>
            <numerusform>%n оставлено: слишком длинные</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left: a character not in the code page</source>
        <translation>
            <numerusform>%n оставлено: символа нет в кодовой странице</numerusform>
            <numerusform>%n оставлено: символов нет в кодовой странице</numerusform>
            <numerusform>%n оставлено: символов нет в кодовой странице</numerusform>
        </translation>
    </message>
    <message>
        <source>Names left as they are</source>
        <translation>Имена, оставленные как есть</translation>
    </message>
    <message>
        <source>These names were left as they are:</source>
        <translation>Эти имена оставлены как есть:</translation>
    </message>
</context>
<context>
    <name>RowClipboard</name>
    <message>
        <source>Copied %1</source>
        <translation>Скопировано: %1</translation>
    </message>
    <message>
        <source>Cut %1</source>
        <translation>Вырезано: %1</translation>
    </message>
    <message>
        <source>The clipboard holds no entries to paste.</source>
        <translation>В буфере обмена нет записей для вставки.</translation>
    </message>
    <message>
        <source>Pasted %1</source>
        <translation>Вставлено: %1</translation>
    </message>
    <message>
        <source>Pasted %1; these rows were not pasted:</source>
        <translation>Вставлено: %1; эти строки не вставлены:</translation>
    </message>
    <message>
        <source>Nothing was pasted; the table is unchanged. These rows can&apos;t be taken:</source>
        <translation>Ничего не вставлено, таблица не изменилась. Эти строки принять нельзя:</translation>
    </message>
    <message>
        <source>Rows not pasted</source>
        <translation>Строки не вставлены</translation>
    </message>
    <message>
        <source>Selected %1</source>
        <translation>Выделено: %1</translation>
    </message>
</context>
<context>
    <name>RtlFile</name>
    <message>
        <source>File not found</source>
        <translation>Файл не найден</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Нет доступа к файлу</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Чтение за концом файла</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Диск заполнен</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Недопустимое число</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ошибка ввода-вывода %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 — не обычный файл.</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 — не обычный файл</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>это символическая ссылка</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>он принадлежит другому пользователю</translation>
    </message>
</context>
<context>
    <name>Saving</name>
    <message>
        <source>Entry %1 (row %2) can&apos;t be saved: %3.</source>
        <translation>Запись %1 (строка %2) нельзя сохранить: %3.</translation>
    </message>
    <message>
        <source>its name is %1 bytes long; a name holds at most %2</source>
        <translation>его имя длиной %1 байт, а имя вмещает не больше %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>quennel: settings are not kept: %1.</source>
        <translation>quennel: настройки не сохраняются: %1.</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 — не обычный файл</translation>
    </message>
    <message>
        <source>the lock %1 is held and can&apos;t be taken</source>
        <translation>блокировка %1 занята, и её не удаётся получить</translation>
    </message>
    <message>
        <source>the lock %1 can&apos;t be made</source>
        <translation>не удаётся создать блокировку %1</translation>
    </message>
    <message>
        <source>%1 can&apos;t be written</source>
        <translation>%1 не удаётся записать</translation>
    </message>
</context>
<context>
    <name>ShortcutsDialog</name>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Команда</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source>Open the %1 menu</source>
        <translation>Открыть меню «%1»</translation>
    </message>
    <message>
        <source>Grid: rename the selected entry</source>
        <translation>Таблица: переименовать выбранную запись</translation>
    </message>
    <message>
        <source>Enter or F2</source>
        <translation>Enter или F2</translation>
    </message>
    <message>
        <source>Grid: context menu of the selected entry</source>
        <translation>Таблица: контекстное меню записи</translation>
    </message>
    <message>
        <source>Menu or Shift+F10</source>
        <translation>Menu или Shift+F10</translation>
    </message>
    <message>
        <source>Name editor: keep the new name / bring the old one back</source>
        <translation>Правка имени: оставить новое / вернуть старое</translation>
    </message>
    <message>
        <source>Enter or Tab / Esc</source>
        <translation>Enter или Tab / Esc</translation>
    </message>
    <message>
        <source>New string: add the entry</source>
        <translation>Новая строка: добавить запись</translation>
    </message>
    <message>
        <source>Enter in any of its fields</source>
        <translation>Enter в любом её поле</translation>
    </message>
    <message>
        <source>Find field: next shown row / close the find</source>
        <translation>Поиск: следующая строка / закрыть поиск</translation>
    </message>
    <message>
        <source>Enter / Esc</source>
        <translation>Enter / Esc</translation>
    </message>
    <message>
        <source>Compare: select the line&apos;s entry here</source>
        <translation>Сравнение: выбрать запись строки здесь</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Compare: copy the selected lines to this table</source>
        <translation>Сравнение: копировать выбранные строки сюда</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <translation>Alt+К</translation>
    </message>
    <message>
        <source>Open the first menu</source>
        <translation>Открыть первое меню</translation>
    </message>
    <message>
        <source>New string: go to its first field</source>
        <translation>Новая строка: перейти к первому полю</translation>
    </message>
    <message>
        <source>Go to a field, press a button or pick a sort order</source>
        <translation>Перейти к полю, нажать кнопку или выбрать сортировку</translation>
    </message>
    <message>
        <source>Alt and its underlined letter</source>
        <translation>Alt и подчёркнутая буква</translation>
    </message>
    <message>
        <source>Grid: sort by name, by MCC-MNC or in file order</source>
        <translation>Таблица: сортировка по имени, по MCC-MNC или в порядке файла</translation>
    </message>
    <message>
        <source>A click on the column&apos;s header</source>
        <translation>Щелчок по заголовку столбца</translation>
    </message>
</context>
<context>
    <name>StartArguments</name>
    <message>
        <source>entry %1, %2: %3</source>
        <translation>запись %1, %2: %3</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>примечание: %1</translation>
    </message>
    <message>
        <source>Unknown code page &quot;%1&quot;.</source>
        <translation>Неизвестная кодовая страница «%1».</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>Quennel edits the operator-name table of Motorola phones (plmn_text_table.bin).</source>
        <translation>Quennel редактирует таблицу имён операторов телефонов Motorola (plmn_text_table.bin).</translation>
    </message>
    <message>
        <source>Reads country and operator hints from FILE instead of the
providersPath setting or %1.</source>
        <translation>Брать подсказки о странах и операторах из FILE, а не из настройки providersPath или %1.</translation>
    </message>
    <message>
        <source>The table to open.</source>
        <translation>Таблица, которую открыть.</translation>
    </message>
    <message>
        <source>quennel export TABLE [CSV] writes the table as CSV (to standard output
without CSV); quennel import CSV TABLE writes the table from CSV;
quennel check TABLE lists suspicious rows (exit status 1 when any)
and, as notes, codes the providers database does not know
(--providers FILE reads another database).
--codepage NAME reads names through another code page.</source>
        <translation>quennel export TABLE [CSV] сохраняет таблицу в CSV (без CSV — на стандартный вывод);
quennel import CSV TABLE записывает таблицу из CSV;
quennel check TABLE выводит подозрительные строки (код выхода 1, если они есть) и, как примечания, коды, которых нет в базе операторов (--providers FILE берёт другую базу);
--codepage NAME читает имена в другой кодовой странице.</translation>
    </message>
    <message>
        <source>Give one table file to open, not %1.</source>
        <translation>Укажите один файл таблицы, а не %1.</translation>
    </message>
    <message>
        <source>Try &apos;quennel --help&apos;.</source>
        <translation>См. «quennel --help».</translation>
    </message>
    <message>
        <source>%1 is missing its value.</source>
        <translation>У параметра %1 нет значения.</translation>
    </message>
    <message>
        <source>Shows names through code page NAME for this run.</source>
        <translation>Показывать имена в кодовой странице NAME на этот запуск.</translation>
    </message>
    <message>
        <source>%1 has no backup %2 to compare it with (the first save over a table keeps one); give two tables to compare them.</source>
        <translation>у %1 нет резервной копии %2 для сравнения (её оставляет первое сохранение поверх таблицы); чтобы сравнить две таблицы, укажите обе.</translation>
    </message>
    <message>
        <source>quennel diff A B compares two tables and prints what differs
(exit status 0 when they are equal, 1 when not, 2 on an error);
quennel diff TABLE compares the backup TABLE~ with TABLE.</source>
        <translation>quennel diff A B сравнивает две таблицы и выводит различия (код выхода 0, если они равны, 1, если нет, 2 при ошибке); quennel diff TABLE сравнивает резервную копию TABLE~ с TABLE.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quennel by Dorvask</source>
        <translation>Quennel от Dorvask</translation>
    </message>
    <message>
        <source>Use file from Motorola mobile: /a/plmn_text_table.bin </source>
        <translation>Файл с телефона Motorola: /a/plmn_text_table.bin </translation>
    </message>
    <message>
        <source>New string</source>
        <translation>Новая строка</translation>
    </message>
    <message>
        <source>Europe/Asia: 900 or 1800</source>
        <translation>Европа/Азия: 900 или 1800</translation>
    </message>
    <message>
        <source>Europe/Asia: 900 and 1800</source>
        <translation>Европа/Азия: 900 и 1800</translation>
    </message>
    <message>
        <source>North America: 850 or 1900</source>
        <translation>Сев. Америка: 850 или 1900</translation>
    </message>
    <message>
        <source>North America: 850 and 1900</source>
        <translation>Сев. Америка: 850 и 1900</translation>
    </message>
    <message>
        <source>Europe/Asia and North America</source>
        <translation>Европа/Азия и Сев. Америка</translation>
    </message>
    <message>
        <source>Sort as...</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <source>Sorting...</source>
        <translation>Сортировка...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Открыть…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Quennel v1.2 for Motorola phones by Dorvask. Big thanks to Mirela Voss, Tomas Kerrigan and Anya Fedorchuk for testing it on their phones and for the band tables.</source>
        <translation>Quennel v1.2 для телефонов Motorola от Dorvask. Большое спасибо Mirela Voss, Tomas Kerrigan и Anya Fedorchuk за проверку на своих телефонах и за таблицы диапазонов.</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Файлы CSV</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>%1 no longer exists. It was taken off the list of recent tables.</source>
        <translation>%1 больше нет. Он убран из списка недавних таблиц.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were dropped. Drop one table file at a time.</source>
        <translation>
            <numerusform>Перетащен %n файл. Перетаскивайте по одному файлу таблицы.</numerusform>
            <numerusform>Перетащено %n файла. Перетаскивайте по одному файлу таблицы.</numerusform>
            <numerusform>Перетащено %n файлов. Перетаскивайте по одному файлу таблицы.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a file on this computer. Drop a table file.</source>
        <translation>%1 — не файл на этом компьютере. Перетащите файл таблицы.</translation>
    </message>
    <message>
        <source>%1 is a folder. Drop a table file.</source>
        <translation>%1 — папка. Перетащите файл таблицы.</translation>
    </message>
    <message>
        <source>%1 was changed on disk by another program since it was opened. Save over it?</source>
        <translation>Файл %1 изменён на диске другой программой после открытия. Сохранить поверх?</translation>
    </message>
    <message>
        <source>%1 while saving %2</source>
        <translation>%1 при сохранении %2</translation>
    </message>
    <message>
        <source>Saved a copy as %1. Save writes to %2.</source>
        <translation>Копия сохранена как %1. «Сохранить» пишет в %2.</translation>
    </message>
    <message>
        <source>The table has changes that are not saved.
Do you want to save them?</source>
        <translation>В таблице есть несохранённые изменения.
Сохранить их?</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>No entry is marked as suspicious.</source>
        <translation>Подозрительных записей нет.</translation>
    </message>
    <message>
        <source>Country and operator hints are off.</source>
        <translation>Подсказок о странах и операторах не будет.</translation>
    </message>
    <message>
        <source>1 selected line was not copied: this table holds its MCC-MNC already, or its entry here has changed since the comparison.</source>
        <translation>1 выбранная строка не скопирована: в этой таблице её MCC-MNC уже есть или её запись здесь изменилась после сравнения.</translation>
    </message>
    <message numerus="yes">
        <source>%n selected lines were not copied: this table holds their MCC-MNC already, or their entries here have changed since the comparison.</source>
        <translation>
            <numerusform>%n выбранная строка не скопирована: в этой таблице их MCC-MNC уже есть или их записи здесь изменились после сравнения.</numerusform>
            <numerusform>%n выбранные строки не скопированы: в этой таблице их MCC-MNC уже есть или их записи здесь изменились после сравнения.</numerusform>
            <numerusform>%n выбранных строк не скопированы: в этой таблице их MCC-MNC уже есть или их записи здесь изменились после сравнения.</numerusform>
        </translation>
    </message>
    <message>
        <source>The language changes when Quennel starts the next time.</source>
        <translation>Язык сменится при следующем запуске Quennel.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 запись</translation>
    </message>
    <message>
        <source>Compare with another table</source>
        <translation>Сравнить с другой таблицей</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>Импорт CSV</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Недавние</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Экспорт CSV…</translation>
    </message>
    <message>
        <source>&amp;Import CSV...</source>
        <translation>&amp;Импорт CSV…</translation>
    </message>
    <message>
        <source>Co&amp;mpare with...</source>
        <translation>Ср&amp;авнить с…</translation>
    </message>
    <message>
        <source>Keep a bac&amp;kup (~) on first save</source>
        <translation>&amp;Резервная копия (~) при первом сохранении</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Delete entry</source>
        <translation>&amp;Удалить запись</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Найти…</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Find pre&amp;vious</source>
        <translation>Найти &amp;ранее</translation>
    </message>
    <message>
        <source>&amp;Edit entry...</source>
        <translation>&amp;Изменить запись…</translation>
    </message>
    <message>
        <source>Next &amp;problem</source>
        <translation>Следующая о&amp;шибка</translation>
    </message>
    <message>
        <source>&amp;Code page</source>
        <translation>&amp;Кодовая страница</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Сочетания клавиш</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Очистить список</translation>
    </message>
    <message>
        <source>Saved %1 to %2</source>
        <translation>Сохранено: %1 в %2</translation>
    </message>
    <message>
        <source>Added %1 %2</source>
        <translation>Добавлено: %1 %2</translation>
    </message>
    <message>
        <source>Deleted %1</source>
        <translation>Удалено: %1</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>Экспортировано: %1 в %2</translation>
    </message>
    <message>
        <source>Imported %1 from %2</source>
        <translation>Импортировано: %1 из %2</translation>
    </message>
    <message>
        <source>No red marks; 1 row has an unknown-code note.</source>
        <translation>Красных пометок нет; у 1 строки заметка о неизвестном коде.</translation>
    </message>
    <message numerus="yes">
        <source>No red marks; %n rows have unknown-code notes.</source>
        <translation>
            <numerusform>Красных пометок нет; у %n строки заметки о неизвестном коде.</numerusform>
            <numerusform>Красных пометок нет; у %n строк заметки о неизвестных кодах.</numerusform>
            <numerusform>Красных пометок нет; у %n строк заметки о неизвестных кодах.</numerusform>
        </translation>
    </message>
    <message>
        <source>Country and operator hints come from the mcc-mnc-list package by Peter Bakondy (MIT licence), whose data is Wikipedia&apos;s &quot;Mobile country code&quot; list (CC BY-SA), and from Debian&apos;s mobile-broadband-provider-info.</source>
        <translation>Подсказки о странах и операторах взяты из пакета mcc-mnc-list Питера Бакунди (лицензия MIT), данные которого — список «Mobile country code» из Википедии (CC BY-SA), и из пакета Debian mobile-broadband-provider-info.</translation>
    </message>
    <message>
        <source>Hints come from what could be read.</source>
        <translation>Подсказки — из того, что удалось прочитать.</translation>
    </message>
    <message>
        <source>Copied %1 from %2</source>
        <translation>Скопировано: %1 из %2</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n запись</numerusform>
            <numerusform>%n записи</numerusform>
            <numerusform>%n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected lines were not copied: the table would hold more than %1 entries, the most an operator table may have.</source>
        <translation>
            <numerusform>%n выбранная строка не скопирована: в таблице стало бы больше %1 записей, а больше таблица оператора вместить не может.</numerusform>
            <numerusform>%n выбранные строки не скопированы: в таблице стало бы больше %1 записей, а больше таблица оператора вместить не может.</numerusform>
            <numerusform>%n выбранных строк не скопировано: в таблице стало бы больше %1 записей, а больше таблица оператора вместить не может.</numerusform>
        </translation>
    </message>
    <message>
        <source>The language can&apos;t be kept: %1.</source>
        <translation>Язык не удаётся запомнить: %1.</translation>
    </message>
    <message>
        <source>Quennel&apos;s settings can&apos;t be kept: %1.
What you change in them (the recent tables, the code page, the language, the backup) lasts until Quennel is closed.</source>
        <translation>Настройки Quennel не удаётся сохранить: %1.
То, что вы в них меняете (недавние таблицы, кодовая страница, язык, резервная копия), действует до закрытия Quennel.</translation>
    </message>
    <message>
        <source>Save %1 without a backup this time? To have backups again, remove %2 or turn off File &gt; Keep a backup.</source>
        <translation>Сохранить %1 на этот раз без резервной копии? Чтобы копии снова делались, удалите %2 или выключите Файл &gt; Резервная копия.</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>This looks like a CSV file. Import it as a table, as File &gt; Import CSV does?</source>
        <translation>Похоже, это файл CSV. Импортировать его как таблицу, как делает Файл &gt; Импорт CSV?</translation>
    </message>
    <message>
        <source>New table, not saved yet</source>
        <translation>Новая таблица, ещё не сохранена</translation>
    </message>
    <message>
        <source>New table</source>
        <translation>Новая таблица</translation>
    </message>
    <message>
        <source>Save the table under another name with Save as?</source>
        <translation>Сохранить таблицу под другим именем через «Сохранить как»?</translation>
    </message>
    <message>
        <source>Tables, copies and backups</source>
        <translation>Таблицы и их копии</translation>
    </message>
    <message>
        <source>Licence: GNU GPL 3 or later. Quennel is free software and comes with no warranty.
Report a fault: %1</source>
        <translation>Лицензия: GNU GPL 3 или более поздняя. Quennel — свободная программа, без каких-либо гарантий.
Сообщить об ошибке: %1</translation>
    </message>
    <message>
        <source>&amp;Delete selected string</source>
        <translation>&amp;Удалить строку</translation>
    </message>
    <message>
        <source>&amp;Operator name:</source>
        <translation>&amp;Оператор:</translation>
    </message>
    <message>
        <source>&amp;MCC-MNC</source>
        <translation>&amp;MCC-MNC</translation>
    </message>
    <message>
        <source>&amp;Net band</source>
        <translation>Д&amp;иапазон</translation>
    </message>
    <message>
        <source>&amp;Add new string</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>Ope&amp;rator name</source>
        <translation>Опе&amp;ратор</translation>
    </message>
    <message>
        <source>N&amp;CC-MNC</source>
        <translation>N&amp;CC-MNC</translation>
    </message>
    <message>
        <source>&amp;Unsorted</source>
        <translation>&amp;Как в файле</translation>
    </message>
    <message>
        <source>This Windows program carries copies of that database (public domain) and of iso-codes&apos; Russian country names (LGPL 2.1 or later) in its data folder.</source>
        <translation>Программа для Windows несёт в своей папке data копии этой базы (общественное достояние) и русских названий стран из iso-codes (LGPL 2.1 или более поздняя).</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Выр&amp;езать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>No entry was changed: these names could not be stored so.</source>
        <translation>Ни одна запись не изменена: такие имена сохранить нельзя.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>No entry changed</source>
        <translation>Ни одна запись не изменилась</translation>
    </message>
    <message>
        <source>Edited %1</source>
        <translation>Изменено: %1</translation>
    </message>
    <message>
        <source>Edited %1 of %2 selected</source>
        <translation>Изменено: %1 из %2 выбранных</translation>
    </message>
    <message>
        <source>The find hid entry %1: it was closed to show every row.</source>
        <translation>Поиск скрывал запись %1: он закрыт, показаны все строки.</translation>
    </message>
    <message>
        <source>Rep&amp;lace...</source>
        <translation>&amp;Заменить…</translation>
    </message>
    <message>
        <source>&amp;Go to entry...</source>
        <translation>Перей&amp;ти к записи…</translation>
    </message>
    <message>
        <source>Gave back as opened: %1</source>
        <translation>Возвращено как при открытии: %1</translation>
    </message>
    <message>
        <source>C&amp;hanges</source>
        <translation>&amp;Изменения</translation>
    </message>
    <message>
        <source>What changed since the table was opened</source>
        <translation>Что изменилось с открытия таблицы</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>quennel: standard output can&apos;t be written
</source>
        <translation>quennel: не удаётся писать в стандартный вывод
</translation>
    </message>
    <message>
        <source>quennel: there is no display to show the window on.
</source>
        <translation>quennel: нет дисплея, на котором можно показать окно.
</translation>
    </message>
    <message>
        <source>quennel: there is no display to show the window on, so %1 is not opened.
</source>
        <translation>quennel: нет дисплея, на котором можно показать окно, поэтому %1 не открыт.
</translation>
    </message>
    <message>
        <source>The commands need none: quennel export, import, check, diff, pull, push and restore.
Try &apos;quennel --help&apos;.
</source>
        <translation>Командам дисплей не нужен: quennel export, import, check, diff, pull, push и restore.
См. «quennel --help».
</translation>
    </message>
</context>
</TS>
