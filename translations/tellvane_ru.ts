<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Tellvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>неизвестный параметр &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2: %3</source>
        <translation>%1 требует %2: %3</translation>
    </message>
    <message>
        <source>%1 needs %2, and the one given is empty</source>
        <translation>%1 требует %2, а указано пустое значение</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 — не папка</translation>
    </message>
    <message>
        <source>%1 holds neither proc nor sys: give the root of a machine&apos;s file tree</source>
        <translation>%1 не содержит ни proc, ни sys: укажите корень файлового дерева компьютера</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;Сбросить всё</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
    <message>
        <source>Monitors</source>
        <translation>Мониторы</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Эксперименты</translation>
    </message>
    <message>
        <source>Sync All &amp;Metrics</source>
        <translation>Свести &amp;метрики</translation>
    </message>
    <message>
        <source>Select Metric &amp;1</source>
        <translation>Метрика &amp;1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Select Metric &amp;2</source>
        <translation>Метрика &amp;2</translation>
    </message>
    <message>
        <source>running as a native Wayland client: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray; with XWayland (DISPLAY set) all of this works</source>
        <translation>работает как собственный клиент Wayland: окно не может оставаться поверх других, не ставится в сохранённое положение (и его положение не сохраняется), а значок в системном лотке есть только там, где рабочий стол его предлагает; с XWayland (задан DISPLAY) всё это работает</translation>
    </message>
    <message>
        <source>running as a native Wayland client, as QT_QPA_PLATFORM asks: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray</source>
        <translation>работает как собственный клиент Wayland, как требует QT_QPA_PLATFORM: окно не может оставаться поверх других, не ставится в сохранённое положение (и его положение не сохраняется), а значок в системном лотке есть только там, где рабочий стол его предлагает</translation>
    </message>
    <message>
        <source>no X display to show the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set</source>
        <translation>нет X-дисплея для окна: QT_QPA_PLATFORM равен xcb, а DISPLAY не задан</translation>
    </message>
    <message>
        <source>this Wayland session offers no XWayland display (DISPLAY is not set) and Qt&apos;s Wayland platform is not installed (on Debian: qt6-wayland)</source>
        <translation>этот сеанс Wayland не предлагает дисплея XWayland (DISPLAY не задан), а платформа Wayland для Qt не установлена (в Debian: qt6-wayland)</translation>
    </message>
    <message>
        <source>no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set (start it in a desktop session)</source>
        <translation>нет дисплея для окна: не задан ни DISPLAY, ни WAYLAND_DISPLAY (запустите в сеансе рабочего стола)</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>предел</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>критич.</translation>
    </message>
    <message>
        <source>Hello! Looks like &quot;%1&quot; has not been configured yet. Do you want to do it now?<byte value="xd"/>
<byte value="xd"/>
If you choose &quot;No&quot; now, you can always do it later from the Menu | Settings.</source>
        <translation>Здравствуйте! Похоже, &quot;%1&quot; ещё не настроен. Настроить сейчас?<byte value="xd"/>
<byte value="xd"/>
Если сейчас выбрать &quot;Нет&quot;, это всегда можно сделать позже через Меню | Настройки.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit %1?</source>
        <translation>Вы действительно хотите выйти из %1?</translation>
    </message>
    <message>
        <source>About: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Disclaimer: This program reads its sensors from the kernel&apos;s hardware monitoring drivers. You can download their tools from the link provided in the Settings dialog.<byte value="xd"/>
<byte value="xd"/>
Version %3<byte value="xd"/>
Licence: MIT<byte value="xd"/>
Settings file: %4</source>
        <translation>О программе: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Примечание: программа читает датчики из драйверов мониторинга оборудования ядра. Их утилиты можно загрузить по ссылке в окне настроек.<byte value="xd"/>
<byte value="xd"/>
Версия %3<byte value="xd"/>
Лицензия: MIT<byte value="xd"/>
Файл настроек: %4</translation>
    </message>
    <message>
        <source>Usage: tellvane [--settings FILE] [--root DIR]
Shows this computer&apos;s hardware at a glance: processor, video card, memory, network, disks,
two metrics of your choice, the clock and the spectrum of a sound input.

  --settings FILE  keep the settings in FILE: a gadget for each machine you watch
  --root DIR       show the machine whose file tree (a captured /proc and /sys) is below DIR
  -h, --help       show this text
  --version        show the version

The settings are kept in tellvane.ini beside the program where that file exists or where the
program&apos;s folder may be written outside /usr (a portable copy), else in
$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config when unset). A gadget showing a tree (--root)
without --settings keeps its own file in the folder trees/ beside that one.
A second start brings the running gadget to the front.
</source>
        <translation>Использование: tellvane [--settings ФАЙЛ] [--root ПАПКА]
Показывает оборудование этого компьютера с одного взгляда: процессор, видеокарту, память, сеть,
диски, две метрики на выбор, часы и спектр звукового входа.

  --settings ФАЙЛ  хранить настройки в ФАЙЛЕ: по гаджету на каждый наблюдаемый компьютер
  --root ПАПКА     показать компьютер, чьё файловое дерево (снятые /proc и /sys) лежит в ПАПКЕ
  -h, --help       показать этот текст
  --version        показать версию

Настройки хранятся в tellvane.ini рядом с программой, если этот файл есть или папка программы
доступна для записи вне /usr (переносная копия), иначе в
$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config, если не задан). Гаджет, показывающий дерево
(--root), без --settings хранит собственный файл в папке trees/ рядом с тем файлом.
Повторный запуск выводит работающий гаджет на передний план.
</translation>
    </message>
    <message>
        <source>%1 (see tellvane --help)</source>
        <translation>%1 (см. tellvane --help)</translation>
    </message>
    <message>
        <source>the X display %1 does not answer</source>
        <translation>X-дисплей %1 не отвечает</translation>
    </message>
    <message>
        <source>another gadget (process %1) runs on %2 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>другой гаджет (процесс %1) работает с %2, но не отвечает; второй с тем же файлом перезаписал бы его настройки, поэтому новый не запущен</translation>
    </message>
    <message>
        <source>another gadget runs on %1 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>другой гаджет работает с %1, но не отвечает; второй с тем же файлом перезаписал бы его настройки, поэтому новый не запущен</translation>
    </message>
    <message>
        <source>another copy holds this settings file but does not answer; starting anyway</source>
        <translation>другая копия держит этот файл настроек, но не отвечает; запуск всё равно</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папку</translation>
    </message>
    <message>
        <source>the root of a machine&apos;s file tree</source>
        <translation>корень файлового дерева компьютера</translation>
    </message>
    <message>
        <source>an address</source>
        <translation>адрес</translation>
    </message>
    <message>
        <source>http://HOST:PORT of a node_exporter or a Prometheus server</source>
        <translation>http://ХОСТ:ПОРТ экспортёра node_exporter или сервера Prometheus</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>the settings file to use</source>
        <translation>используемый файл настроек</translation>
    </message>
    <message>
        <source>the certificate authority an https server&apos;s certificate is checked against</source>
        <translation>центр сертификации, по которому проверяется сертификат https-сервера</translation>
    </message>
    <message>
        <source>a name</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>the instance label of a machine a Prometheus server watches</source>
        <translation>метку instance компьютера, за которым следит сервер Prometheus</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>--instance is for a Prometheus server; %1 is none</source>
        <translation>--instance относится к серверу Prometheus; %1 им не является</translation>
    </message>
    <message>
        <source>no hardware found at %1</source>
        <translation>по адресу %1 оборудование не найдено</translation>
    </message>
    <message>
        <source>%1 (see tellvane-sensors --help)</source>
        <translation>%1 (см. tellvane-sensors --help)</translation>
    </message>
    <message>
        <source>--root and --server name two machines: give one</source>
        <translation>--root и --server указывают два компьютера: укажите один</translation>
    </message>
    <message>
        <source>%1 is no file</source>
        <translation>%1 — не файл</translation>
    </message>
    <message>
        <source>--instance names a machine of a Prometheus server: give it with --server</source>
        <translation>--instance указывает компьютер сервера Prometheus: задайте его вместе с --server</translation>
    </message>
    <message>
        <source>--ca is for an https server: give it with --server</source>
        <translation>--ca относится к https-серверу: задайте его вместе с --server</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: its driver is read through the NVIDIA management library (%2), which is not installed; install the package of your distribution that provides it (on Debian: libnvidia-ml1)</source>
        <translation>видеокарта NVIDIA по адресу %1 не показана: её драйвер читается через библиотеку управления NVIDIA (%2), которая не установлена; установите пакет вашего дистрибутива, который её содержит (в Debian: libnvidia-ml1)</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: it is read through the NVIDIA management library, on the live machine only</source>
        <translation>видеокарта NVIDIA по адресу %1 не показана: она читается через библиотеку управления NVIDIA, только на работающем компьютере</translation>
    </message>
    <message>
        <source>no hardware found below %1</source>
        <translation>в %1 оборудование не найдено</translation>
    </message>
    <message>
        <source>Mem: %s of %s</source>
        <translation>ОЗУ: %s из %s</translation>
    </message>
    <message>
        <source>Net: </source>
        <translation>Сеть: </translation>
    </message>
    <message>
        <source>IO: %s</source>
        <translation>В/В: %s</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>limit %1 (the settings&apos; maximum)</source>
        <translation>предел %1 (максимум из настроек)</translation>
    </message>
    <message>
        <source>limit %1</source>
        <translation>предел %1</translation>
    </message>
    <message>
        <source>critical %1</source>
        <translation>критический %1</translation>
    </message>
    <message>
        <source>Computer: %s (%s)</source>
        <translation>Компьютер: %s (%s)</translation>
    </message>
    <message>
        <source>Computer: %s</source>
        <translation>Компьютер: %s</translation>
    </message>
    <message>
        <source>OS: %s (%s)</source>
        <translation>ОС: %s (%s)</translation>
    </message>
    <message>
        <source>OS: %s</source>
        <translation>ОС: %s</translation>
    </message>
    <message>
        <source>Users: %s, Processes: %s, Status: %s</source>
        <translation>Польз.: %s, процессы: %s, статус: %s</translation>
    </message>
    <message>
        <source>Week: #%s of %s (%.1n%%)</source>
        <translation>Неделя: #%s из %s (%.1n%%)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отдача</translation>
    </message>
    <message>
        <source>Error: Incorrect version of BASS</source>
        <translation>Ошибка: неверная версия BASS</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initialize device</source>
        <translation>Ошибка: не удаётся инициализировать устройство</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initiate recording</source>
        <translation>Ошибка: не удаётся начать запись</translation>
    </message>
    <message>
        <source>Error: No sound server answers; waiting for it</source>
        <translation>Ошибка: звуковой сервер не отвечает; ожидание</translation>
    </message>
    <message>
        <source>libbass.so not found in App folder</source>
        <translation>libbass.so не найдена в папке программы</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Звук:</translation>
    </message>
    <message>
        <source>Default Input sound device (%1 is missing)</source>
        <translation>Звуковой вход по умолчанию (%1 нет)</translation>
    </message>
    <message>
        <source>Default Input sound device</source>
        <translation>Звуковой вход по умолчанию</translation>
    </message>
    <message>
        <source>Error: The sound server went away; waiting for it</source>
        <translation>Ошибка: звуковой сервер пропал; ожидание</translation>
    </message>
    <message>
        <source>Processor</source>
        <translation>Процессор</translation>
    </message>
    <message>
        <source>Video card</source>
        <translation>Видеокарта</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>ЦП</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>ГП</translation>
    </message>
    <message>
        <source>Mem</source>
        <translation>ОЗУ</translation>
    </message>
    <message>
        <source>Mem %1 of %2 Gb</source>
        <translation>ОЗУ %1 из %2 Gb</translation>
    </message>
    <message>
        <source>Mem %1 Gb</source>
        <translation>ОЗУ %1 Gb</translation>
    </message>
    <message>
        <source>My Computer - Hardware Status</source>
        <translation>Мой компьютер - состояние оборудования</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Тема</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Video Card</source>
        <translation>Видеокарта</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>&amp;Hide/Show</source>
        <translation>&amp;Скрыть/Показать</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Тема</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Светлая</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Тёмная</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Прозрачная</translation>
    </message>
    <message>
        <source>&amp;Auto-detect</source>
        <translation>&amp;Автоопределение</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Параметры</translation>
    </message>
    <message>
        <source>Minimize To &amp;Tray</source>
        <translation>Сворачивать в &amp;трей</translation>
    </message>
    <message>
        <source>Minimize On &amp;Close</source>
        <translation>Сворачивать при закр&amp;ытии</translation>
    </message>
    <message>
        <source>&amp;Alerts</source>
        <translation>&amp;Оповещения</translation>
    </message>
    <message>
        <source>&amp;Run On Startup</source>
        <translation>&amp;Запускать при входе</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Настройки...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;О программе...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>CPU: All Cores - CCD1 / CCD2</source>
        <translation>ЦП: все ядра - CCD1 / CCD2</translation>
    </message>
    <message>
        <source>Disk Drives:</source>
        <translation>Диски:</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Время: %1</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Remote Network</source>
        <translation>Удалённая сеть</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Динамики</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линейный</translation>
    </message>
    <message>
        <source>Headphones</source>
        <translation>Наушники</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Гарнитура</translation>
    </message>
    <message>
        <source>Handset</source>
        <translation>Трубка</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Цифровой</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Enabled: %2<byte value="xd"/>
Ready: %3<byte value="xd"/>
Default: %4<byte value="xd"/>
Loopback: %5<byte value="xd"/>
Flags: #%6</source>
        <translation>Тип: %1<byte value="xd"/>
Включено: %2<byte value="xd"/>
Готово: %3<byte value="xd"/>
По умолчанию: %4<byte value="xd"/>
Петля: %5<byte value="xd"/>
Флаги: #%6</translation>
    </message>
    <message>
        <source>The sensor provider is not connected</source>
        <translation>Поставщик датчиков не подключён</translation>
    </message>
    <message>
        <source>The sensor provider lists no hardware.</source>
        <translation>Поставщик датчиков не перечисляет оборудования.</translation>
    </message>
    <message>
        <source>The sensors cannot be listed now; every sensor already chosen is kept.</source>
        <translation>Сейчас датчики не удаётся перечислить; все уже выбранные датчики сохраняются.</translation>
    </message>
    <message>
        <source>Welcome to the configuration settings!<byte value="xd"/>
<byte value="xd"/>
First make sure you select all the items in the first column (in bold). Then select the metrics for each of them on the right, according to the field labels. Some of them have additional settings, mainly related to the visual appearance.<byte value="xd"/>
<byte value="xd"/>
If the options are empty, please refer to the Sensors sheet for assistance how to load the kernel&apos;s hardware monitoring drivers, which are actually providing all the sensor information.<byte value="xd"/>
<byte value="xd"/>
Hope you will enjoy using this application! :)</source>
        <translation>Добро пожаловать в настройки!<byte value="xd"/>
<byte value="xd"/>
Сначала выберите все элементы первого столбца (жирным). Затем выберите справа метрики для каждого из них по подписям полей. У некоторых есть дополнительные настройки, в основном для внешнего вида.<byte value="xd"/>
<byte value="xd"/>
Если списки пусты, на странице «Датчики» описано, как загрузить драйверы мониторинга оборудования ядра, которые и дают все данные датчиков.<byte value="xd"/>
<byte value="xd"/>
Надеемся, программа вам понравится! :)</translation>
    </message>
    <message>
        <source>If you don&apos;t see any sensors listed above, please make sure that the kernel&apos;s hardware monitoring drivers are loaded (the &quot;sensors-detect&quot; tool finds them). You can download the tools from the link below.</source>
        <translation>Если выше нет датчиков, проверьте, загружены ли драйверы мониторинга оборудования ядра (их находит утилита &quot;sensors-detect&quot;). Утилиты можно загрузить по ссылке ниже.</translation>
    </message>
    <message>
        <source>Incorrect version of BASS</source>
        <translation>Неверная версия BASS</translation>
    </message>
    <message>
        <source>Using default Input sound device</source>
        <translation>Используется звуковой вход по умолчанию</translation>
    </message>
    <message>
        <source>Sound device (Index %1) was not found</source>
        <translation>Звуковое устройство (индекс %1) не найдено</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Id: %2<byte value="xd"/>
Owner: %3</source>
        <translation>Тип: %1<byte value="xd"/>
Ид.: %2<byte value="xd"/>
Владелец: %3</translation>
    </message>
    <message>
        <source>Id: %1</source>
        <translation>Ид.: %1</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 1?</source>
        <translation>Очистить настройки своей метрики 1?</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 2?</source>
        <translation>Очистить настройки своей метрики 2?</translation>
    </message>
    <message>
        <source>Processor:</source>
        <translation>Процессор:</translation>
    </message>
    <message>
        <source>Load:</source>
        <translation>Нагрузка:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Maximum Temperature:</source>
        <translation>Макс. температура:</translation>
    </message>
    <message>
        <source>Video Card:</source>
        <translation>Видеокарта:</translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation>Память:</translation>
    </message>
    <message>
        <source>Used:</source>
        <translation>Занято:</translation>
    </message>
    <message>
        <source>Free:</source>
        <translation>Свободно:</translation>
    </message>
    <message>
        <source>Network:</source>
        <translation>Сеть:</translation>
    </message>
    <message>
        <source>Upload:</source>
        <translation>Отдача:</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Загрузка:</translation>
    </message>
    <message>
        <source>Metric Format:</source>
        <translation>Формат:</translation>
    </message>
    <message>
        <source>Mbit / Gbit</source>
        <translation>Мбит / Гбит</translation>
    </message>
    <message>
        <source>bytes / Kb / Mb</source>
        <translation>байты / Кб / Мб</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>Накопители:</translation>
    </message>
    <message>
        <source>Metric:</source>
        <translation>Метрика:</translation>
    </message>
    <message>
        <source>Metric 2:</source>
        <translation>Метрика 2:</translation>
    </message>
    <message>
        <source>Original values</source>
        <translation>Исходные значения</translation>
    </message>
    <message>
        <source>Metric Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>Show &amp;1 Disk Diagram with 1 or 2 Metrics</source>
        <translation>&amp;1 диаграмма диска, 1–2 метрики</translation>
    </message>
    <message>
        <source>Show &amp;4 Disk Bars:</source>
        <translation>&amp;4 полосы:</translation>
    </message>
    <message>
        <source>Delay &amp;Fall-off</source>
        <translation>&amp;Медл. спад</translation>
    </message>
    <message>
        <source>To monitor system sound activity you have to select a loopback interface (e.g. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). Not all sound cards support it. </source>
        <translation>Чтобы следить за звуком системы, выберите петлевой вход (напр. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). Не все звуковые карты это умеют. </translation>
    </message>
    <message>
        <source>Uses addon BASS library:</source>
        <translation>Использует библиотеку BASS:</translation>
    </message>
    <message>
        <source>List of Hardware and Sensor data received from the system:</source>
        <translation>Оборудование и данные датчиков, полученные от системы:</translation>
    </message>
    <message>
        <source>Download from:</source>
        <translation>Загрузить с:</translation>
    </message>
    <message>
        <source>Custom Metrics:</source>
        <translation>Свои метрики:</translation>
    </message>
    <message>
        <source>You can select up to 2 additional metrics from the tree on the left to be monitored on main windows.</source>
        <translation>Можно выбрать до 2 дополнительных метрик в дереве слева для показа в окне.</translation>
    </message>
    <message>
        <source>Metric 1:</source>
        <translation>Метрика 1:</translation>
    </message>
    <message>
        <source>These features are EXPERIMENTAL and may not work properly:</source>
        <translation>Эти функции ЭКСПЕРИМЕНТАЛЬНЫЕ и могут работать неправильно:</translation>
    </message>
    <message>
        <source>Add ACRYLIC-BLUR-BEHIND support</source>
        <translation>Поддержка ACRYLIC-BLUR-BEHIND</translation>
    </message>
    <message>
        <source>To control the setting go to your desktop&apos;s settings -&gt; Desktop Effects -&gt; Blur:</source>
        <translation>Настройка находится в параметрах рабочего стола -&gt; Эффекты -&gt; Размытие:</translation>
    </message>
    <message>
        <source>Add ACCENT-COLOR-BACKGROUND support</source>
        <translation>Поддержка ACCENT-COLOR-BACKGROUND</translation>
    </message>
    <message>
        <source>Show Utilization Bars (CPU load) for all CPU cores </source>
        <translation>Полосы загрузки (нагрузка ЦП) для всех ядер </translation>
    </message>
    <message>
        <source>This option will add two more CPU Load diagrams (for CCD1 and CCD2) with bars for each CPU core to show the current load. Please note that no historical information will be shown.</source>
        <translation>Добавляет две диаграммы нагрузки ЦП (для CCD1 и CCD2) с полосой для каждого ядра, показывающей текущую нагрузку. История не показывается.</translation>
    </message>
    <message>
        <source>Auto-Detect color theme will automatically adjust this Application colors to follow the desktop&apos;s global setting: Appearance -&gt; Colors -&gt; Color scheme  [Light or Dark]</source>
        <translation>Автоматическая тема подстраивает цвета программы под общую настройку рабочего стола: Оформление -&gt; Цвета -&gt; Цветовая схема  [Светлая или Тёмная]</translation>
    </message>
    <message>
        <source>Transparent color theme will require at least one of the above &quot;Add ...&quot; options to be activated.</source>
        <translation>Для прозрачной темы нужно включить хотя бы одну из опций &quot;Поддержка ...&quot; выше.</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Компьютер</translation>
    </message>
    <message>
        <source>Machine to watch:</source>
        <translation>Наблюдаемый компьютер:</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>этот компьютер</translation>
    </message>
    <message>
        <source>Leave it empty to watch this computer. To watch another machine, give the address of the Prometheus node_exporter it runs: http://HOST:PORT or https://HOST:PORT (port 9100 when left out). A user name and password for it are read from your ~/.netrc. After OK the sensors and every diagram come from that machine.</source>
        <translation>Оставьте пустым, чтобы наблюдать этот компьютер. Для другого компьютера укажите адрес работающего там node_exporter Prometheus: http://ХОСТ:ПОРТ или https://ХОСТ:ПОРТ (порт 9100, если не указан). Имя пользователя и пароль читаются из вашего ~/.netrc. После ОК датчики и все диаграммы берутся с того компьютера.</translation>
    </message>
    <message>
        <source>Certificate authority file (https, optional):</source>
        <translation>Файл центра сертификации (https, необязательно):</translation>
    </message>
    <message>
        <source>the system&apos;s certificates</source>
        <translation>сертификаты системы</translation>
    </message>
    <message>
        <source>Instance (a Prometheus server watches several machines):</source>
        <translation>Экземпляр (сервер Prometheus следит за несколькими компьютерами):</translation>
    </message>
    <message>
        <source>The address of a Prometheus server lists here the node_exporters it watches; its diagrams then start with the last 100 seconds.</source>
        <translation>По адресу сервера Prometheus здесь появляются наблюдаемые им node_exporter; его диаграммы начинаются с последних 100 секунд.</translation>
    </message>
    <message>
        <source>Asking %1 what it is…</source>
        <translation>Запрос к %1: что это…</translation>
    </message>
    <message>
        <source>A node_exporter: the machine it runs on is shown.</source>
        <translation>Это node_exporter: показывается компьютер, на котором он работает.</translation>
    </message>
    <message>
        <source>The machine cannot be reached: %1</source>
        <translation>Компьютер недоступен: %1</translation>
    </message>
    <message>
        <source>The Prometheus server does not list its machines: %1</source>
        <translation>Сервер Prometheus не перечисляет свои компьютеры: %1</translation>
    </message>
    <message>
        <source>down: %1</source>
        <translation>недоступен: %1</translation>
    </message>
    <message>
        <source>%1 (not watched by the server)</source>
        <translation>%1 (сервер за ним не следит)</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter.</source>
        <translation>Сервер Prometheus не следит ни за одним node_exporter.</translation>
    </message>
    <message>
        <source>A Prometheus server: choose the machine to show. Its diagrams start with the last 100 seconds.</source>
        <translation>Сервер Prometheus: выберите компьютер для показа. Его диаграммы начинаются с последних 100 секунд.</translation>
    </message>
    <message>
        <source>The values travel unencrypted over http://: beyond your own network, use https://. A password from ~/.netrc is sent only over https://.</source>
        <translation>Значения идут по http:// без шифрования: за пределами своей сети используйте https://. Пароль из ~/.netrc отправляется только по https://.</translation>
    </message>
    <message>
        <source>Memory metric settings for User and Free cannot be the same.</source>
        <translation>Метрики памяти «Занято» и «Свободно» не могут совпадать.</translation>
    </message>
    <message>
        <source>Network metric settings for Upload and Download cannot be the same.</source>
        <translation>Метрики сети «Отдача» и «Загрузка» не могут совпадать.</translation>
    </message>
    <message>
        <source>Disk metric settings cannot be the same. Metric 2 is optional.</source>
        <translation>Метрики диска не могут совпадать. Метрика 2 необязательна.</translation>
    </message>
    <message>
        <source>The machine&apos;s address cannot be used: %1.</source>
        <translation>Адрес компьютера нельзя использовать: %1.</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter: there is no machine to show.</source>
        <translation>Сервер Prometheus не следит ни за одним node_exporter: показывать нечего.</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server.</source>
        <translation>Сервер Prometheus не следит за экземпляром %1.</translation>
    </message>
    <message>
        <source>Boost: %1</source>
        <translation>Усиление: %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Не удаётся записать %1</translation>
    </message>
    <message>
        <source>Unable to open %1 in a web browser</source>
        <translation>Не удаётся открыть %1 в браузере</translation>
    </message>
    <message>
        <source>the host name is not known</source>
        <translation>имя хоста неизвестно</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>соединение отклонено</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>нет ответа вовремя</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>сертификату сервера нет доверия</translation>
    </message>
    <message>
        <source>the TLS connection failed</source>
        <translation>TLS-соединение не удалось</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>файл ЦС не читается</translation>
    </message>
    <message>
        <source>only http:// and https:// are served</source>
        <translation>поддерживаются только http:// и https://</translation>
    </message>
    <message>
        <source>the server closed the connection without an answer</source>
        <translation>сервер закрыл соединение без ответа</translation>
    </message>
    <message>
        <source>the answer&apos;s compression is broken</source>
        <translation>сжатие ответа повреждено</translation>
    </message>
    <message>
        <source>the HTTP client library (%1) is not installed</source>
        <translation>HTTP-библиотека (%1) не установлена</translation>
    </message>
    <message>
        <source>the HTTP client could not start</source>
        <translation>HTTP-клиент не запустился</translation>
    </message>
    <message>
        <source>the answer is larger than %1 MiB</source>
        <translation>ответ больше %1 МиБ</translation>
    </message>
    <message>
        <source>the server refused the user name and password (401; they are read from ~/.netrc)</source>
        <translation>сервер отверг имя пользователя и пароль (401; они берутся из ~/.netrc)</translation>
    </message>
    <message>
        <source>the server asks for a user name and password (401), which are sent only over https://</source>
        <translation>сервер требует имя пользователя и пароль (401), которые отправляются только по https://</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>сервер ответил %1</translation>
    </message>
    <message>
        <source>the server answered %1: %2</source>
        <translation>сервер ответил %1: %2</translation>
    </message>
    <message>
        <source>no answer yet</source>
        <translation>ответа пока нет</translation>
    </message>
    <message>
        <source>The machine %1 has not answered yet</source>
        <translation>Компьютер %1 ещё не ответил</translation>
    </message>
    <message>
        <source>The machine %1 cannot be reached: %2</source>
        <translation>Компьютер %1 недоступен: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no address of a node_exporter: give http:// or https://</source>
        <translation>&quot;%1&quot; — не адрес node_exporter: укажите http:// или https://</translation>
    </message>
    <message>
        <source>the address holds a user name: user names and passwords are read from ~/.netrc</source>
        <translation>адрес содержит имя пользователя: имена и пароли берутся из ~/.netrc</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host</source>
        <translation>&quot;%1&quot; — не хост</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host and port</source>
        <translation>&quot;%1&quot; — не хост и порт</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host name</source>
        <translation>&quot;%1&quot; — не имя хоста</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no port</source>
        <translation>&quot;%1&quot; — не порт</translation>
    </message>
    <message>
        <source>the address&apos;s path holds a blank or a letter outside ASCII</source>
        <translation>путь адреса содержит пробел или символ вне ASCII</translation>
    </message>
    <message>
        <source>cannot be reached</source>
        <translation>недоступен</translation>
    </message>
    <message>
        <source>the answer is no metrics text (%1)</source>
        <translation>ответ — не текст метрик (%1)</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; cannot be used: %2</source>
        <translation>Сервер &quot;%1&quot; нельзя использовать: %2</translation>
    </message>
    <message>
        <source>the answer is no JSON</source>
        <translation>ответ — не JSON</translation>
    </message>
    <message>
        <source>the server answers: %1</source>
        <translation>сервер отвечает: %1</translation>
    </message>
    <message>
        <source>the answer is no answer of a Prometheus server</source>
        <translation>ответ — не ответ сервера Prometheus</translation>
    </message>
    <message>
        <source>the answer lists no targets</source>
        <translation>в ответе нет целей</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>it watches no node_exporter</source>
        <translation>он не следит ни за одним node_exporter</translation>
    </message>
    <message>
        <source>The Prometheus server at %1 watches no node_exporter</source>
        <translation>Сервер Prometheus на %1 не следит ни за одним node_exporter</translation>
    </message>
    <message>
        <source>not watched by the Prometheus server at %1</source>
        <translation>сервер Prometheus на %1 за ним не следит</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server at %2</source>
        <translation>Сервер Prometheus на %2 не следит за экземпляром %1</translation>
    </message>
    <message>
        <source>its last scrape failed</source>
        <translation>последний сбор не удался</translation>
    </message>
    <message>
        <source>The instance %1 is down: %2</source>
        <translation>Экземпляр %1 недоступен: %2</translation>
    </message>
    <message>
        <source>newest sample %1 s old</source>
        <translation>последнему замеру %1 с</translation>
    </message>
    <message>
        <source>there is no session bus</source>
        <translation>нет шины сеанса</translation>
    </message>
    <message>
        <source>alerts are shown on the window only: the desktop&apos;s notification service does not answer (%1)</source>
        <translation>оповещения показываются только в окне: служба уведомлений рабочего стола не отвечает (%1)</translation>
    </message>
    <message>
        <source>The sensors are being read…</source>
        <translation>Датчики считываются…</translation>
    </message>
    <message>
        <source>no lock can be had for the settings file (%1): nothing keeps a second gadget from writing it</source>
        <translation>не удаётся заблокировать файл настроек (%1): ничто не мешает второму гаджету записывать его</translation>
    </message>
    <message>
        <source>the job of a Prometheus server&apos;s instance, where several jobs watch it</source>
        <translation>задание (job) экземпляра сервера Prometheus, если его наблюдают несколько заданий</translation>
    </message>
    <message>
        <source>watched under several jobs: %1</source>
        <translation>наблюдается несколькими заданиями: %1</translation>
    </message>
    <message>
        <source>The instance %1 is watched under several jobs (%2): choose one in the settings</source>
        <translation>Экземпляр %1 наблюдается несколькими заданиями (%2): выберите одно в настройках</translation>
    </message>
    <message>
        <source>Several jobs watch %1: choose the one to show.</source>
        <translation>%1 наблюдают несколько заданий: выберите то, которое показывать.</translation>
    </message>
    <message>
        <source>Choose the machine to show: several jobs watch its instance.</source>
        <translation>Выберите машину для показа: её экземпляр наблюдают несколько заданий.</translation>
    </message>
    <message>
        <source>the instance %1 is watched under several jobs (%2): give one with --job</source>
        <translation>экземпляр %1 наблюдается несколькими заданиями (%2): укажите одно через --job</translation>
    </message>
    <message>
        <source>--job names the job of an instance: give it with --instance</source>
        <translation>--job задаёт задание экземпляра: укажите его вместе с --instance</translation>
    </message>
    <message>
        <source>a %1 line without a metric name</source>
        <translation>строка %1 без имени метрики</translation>
    </message>
    <message>
        <source>an unknown metric type &quot;%1&quot;</source>
        <translation>неизвестный тип метрики &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a sample without a metric name</source>
        <translation>значение без имени метрики</translation>
    </message>
    <message>
        <source>a label without a name</source>
        <translation>метка без имени</translation>
    </message>
    <message>
        <source>label %1 without &quot;=&quot;</source>
        <translation>метка %1 без &quot;=&quot;</translation>
    </message>
    <message>
        <source>label %1 without a properly quoted value</source>
        <translation>метка %1 без правильно заключённого в кавычки значения</translation>
    </message>
    <message>
        <source>a value that is no number: &quot;%1&quot;</source>
        <translation>значение, которое не является числом: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a timestamp that is no integer: &quot;%1&quot;</source>
        <translation>отметка времени, которая не является целым числом: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>text after the timestamp</source>
        <translation>текст после отметки времени</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>строка %1 длиннее %2 байт</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>the answer holds no %1</source>
        <translation>в ответе нет %1</translation>
    </message>
    <message>
        <source>a sample of the answer is no sample</source>
        <translation>значение в ответе не является значением</translation>
    </message>
    <message>
        <source>no steps asked for</source>
        <translation>шаги не запрошены</translation>
    </message>
    <message>
        <source>a series of the answer is no series</source>
        <translation>ряд в ответе не является рядом</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>подключение</translation>
    </message>
    <message>
        <source>up</source>
        <translation>работает</translation>
    </message>
    <message>
        <source>down</source>
        <translation>не работает</translation>
    </message>
    <message>
        <source>Desktop Effects</source>
        <translation>Эффекты рабочего стола</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Размытие</translation>
    </message>
    <message>
        <source>Blurs what lies behind windows</source>
        <translation>Размывает то, что за окнами</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Цвета</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Цвет акцента</translation>
    </message>
    <message>
        <source>Apply accent color to title bars and</source>
        <translation>Цвет акцента для заголовков</translation>
    </message>
    <message>
        <source>window borders</source>
        <translation>и рамок окон</translation>
    </message>
    <message>
        <source>byte</source>
        <translation>байт</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>байт</translation>
    </message>
    <message>
        <source>Kb</source>
        <translation>Кб</translation>
    </message>
    <message>
        <source>Mb</source>
        <translation>Мб</translation>
    </message>
    <message>
        <source>Gb</source>
        <translation>Гб</translation>
    </message>
    <message>
        <source>Tb</source>
        <translation>Тб</translation>
    </message>
    <message>
        <source>bit</source>
        <translation>бит</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>бит</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>бит/с</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Кбит/с</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Мбит/с</translation>
    </message>
    <message>
        <source>Gbps</source>
        <translation>Гбит/с</translation>
    </message>
    <message>
        <source>Tbps</source>
        <translation>Тбит/с</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>MHz</source>
        <translation>МГц</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>об/мин</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>L/h</source>
        <translation>л/ч</translation>
    </message>
    <message>
        <source>/s</source>
        <translation>/с</translation>
    </message>
    <message>
        <source>The first column is already chosen for this computer: check it, and change what you like.</source>
        <translation>Первый столбец уже выбран для этого компьютера: проверьте его и измените, что хотите.</translation>
    </message>
    <message>
        <source>the transfer was ended</source>
        <translation>передача прервана</translation>
    </message>
    <message>
        <source>the answer ended early</source>
        <translation>ответ оборвался раньше времени</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not HTTP</source>
        <translation>ответ сервера — не HTTP</translation>
    </message>
    <message>
        <source>the answer is no answer of an Alertmanager</source>
        <translation>ответ — не ответ Alertmanager</translation>
    </message>
    <message>
        <source>--fleet is for a Prometheus server; %1 is none</source>
        <translation>--fleet — для сервера Prometheus; %1 им не является</translation>
    </message>
    <message>
        <source>Usage: tellvane-sensors [--root DIR | --server URL [--ca FILE] [--instance NAME [--job JOB] | --fleet]]
Lists every hardware item and sensor the gadget can show, with identifiers,
types and current values (two samples a second apart, so that rates show).

  --root DIR       read the machine&apos;s file tree below DIR (a captured /proc and /sys)
  --server URL     read another machine&apos;s node_exporter (http://HOST:PORT, https://...);
                   a Prometheus server&apos;s address lists the instances it watches
  --instance NAME  with a Prometheus server: read that instance (as its targets name it)
  --job JOB        with --instance: the job that watches it, where several do
  --fleet          with a Prometheus server: every machine it watches, a line each,
                   worst first, tab-separated after a header line
  --ca FILE        check an https server&apos;s certificate against this CA, not the system&apos;s
  -h, --help       show this text
  --version        show the version

Exit status: 0 listed, 1 nothing could be listed, 2 a wrong option, root or address.
</source>
        <translation>Использование: tellvane-sensors [--root ПАПКА | --server URL [--ca ФАЙЛ] [--instance ИМЯ [--job JOB] | --fleet]]
Перечисляет все устройства и датчики, которые может показать гаджет, с идентификаторами,
типами и текущими значениями (два замера с интервалом в секунду, чтобы были видны скорости).

  --root ПАПКА    читать файловое дерево компьютера в ПАПКЕ (снятые /proc и /sys)
  --server URL    читать node_exporter другого компьютера (http://ХОСТ:ПОРТ, https://...);
                  по адресу сервера Prometheus выводится список наблюдаемых им экземпляров
  --instance ИМЯ  с сервером Prometheus: читать этот экземпляр (как его называют цели сервера)
  --job JOB       с --instance: задание, которое его наблюдает, если их несколько
  --fleet         с сервером Prometheus: каждая машина, за которой он следит, по строке на машину,
                  худшие первыми, через табуляцию, после строки заголовка
  --ca ФАЙЛ       проверять сертификат https-сервера по этому ЦС, а не по системному
  -h, --help      показать этот текст
  --version       показать версию

Код выхода: 0 — список выведен, 1 — ничего не удалось вывести, 2 — неверный параметр, корень или адрес.
</translation>
    </message>
    <message>
        <source>--fleet lists every machine of the server: give it without --instance</source>
        <translation>--fleet перечисляет все машины сервера: укажите его без --instance</translation>
    </message>
    <message>
        <source>--fleet lists a Prometheus server&apos;s machines: give it with --server</source>
        <translation>--fleet перечисляет машины сервера Prometheus: укажите его вместе с --server</translation>
    </message>
    <message>
        <source>%1 is no Prometheus server</source>
        <translation>%1 — не сервер Prometheus</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Hottest</source>
        <translation>Горячее всего</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Приём</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Отдача</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Диск</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Время работы</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Тревоги</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/с</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 д %2 ч</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 ч %2 мин</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>Alerts of no machine</source>
        <translation>Тревоги без компьютера</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>устарело</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>silenced</source>
        <translation>заглушена</translation>
    </message>
    <message>
        <source>Instance %1, job %2. Return opens it in a gadget of its own.</source>
        <translation>Экземпляр %1, задание %2. Enter открывает его в отдельном гаджете.</translation>
    </message>
    <message>
        <source>Fleet - Hardware Status</source>
        <translation>Парк - состояние оборудования</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Компьютеры</translation>
    </message>
    <message>
        <source>Asking %1…</source>
        <translation>Запрос к %1…</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2. The rows show its last numbers.</source>
        <translation>Не удаётся прочитать %1: %2. Строки показывают его последние значения.</translation>
    </message>
    <message>
        <source>%1: machines %2, alerts firing %3</source>
        <translation>%1: компьютеров %2, активных тревог %3</translation>
    </message>
    <message>
        <source>The Alertmanager cannot be read: %1</source>
        <translation>Не удаётся прочитать Alertmanager: %1</translation>
    </message>
    <message>
        <source>&amp;Fleet…</source>
        <translation>П&amp;арк…</translation>
    </message>
    <message>
        <source>the fleet</source>
        <translation>парк</translation>
    </message>
    <message>
        <source>The fleet is that of a Prometheus server: choose one as the machine to show (Settings, Machine).</source>
        <translation>Парк — это компьютеры сервера Prometheus: выберите его как показываемый компьютер (Настройки, Компьютер).</translation>
    </message>
    <message>
        <source>Asking %1 whether it is a Prometheus server.</source>
        <translation>Запрос к %1: сервер ли это Prometheus.</translation>
    </message>
    <message>
        <source>Only a Prometheus server has a fleet: %1.</source>
        <translation>Парк есть только у сервера Prometheus: %1.</translation>
    </message>
    <message>
        <source>Every machine %1 watches, a row each.</source>
        <translation>Все компьютеры, за которыми следит %1, по строке на каждый.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 на %2</translation>
    </message>
    <message>
        <source>Resolved: %1 on %2</source>
        <translation>Снята: %1 на %2</translation>
    </message>
    <message>
        <source>The gadget for %1 could not be started.</source>
        <translation>Не удалось запустить гаджет для %1.</translation>
    </message>
</context>
<context>
    <name>Tellvane::Tellvane</name>
    <message>
        <source>cannot be shown</source>
        <translation>нельзя показать</translation>
    </message>
</context>
</TS>
