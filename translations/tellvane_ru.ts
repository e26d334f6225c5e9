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
        <source>Usage: tellvane-sensors [--root DIR | --server URL [--ca FILE] [--instance NAME]]
Lists every hardware item and sensor the gadget can show, with identifiers,
types and current values (two samples a second apart, so that rates show).

  --root DIR     read the machine&apos;s file tree below DIR (a captured /proc and /sys)
  --server URL   read another machine&apos;s node_exporter (http://HOST:PORT, https://...);
                 a Prometheus server&apos;s address lists the instances it watches
  --instance NAME  with a Prometheus server: read that instance (as its targets name it)
  --ca FILE      check an https server&apos;s certificate against this CA, not the system&apos;s
  -h, --help     show this text
  --version      show the version

Exit status: 0 listed, 1 nothing could be listed, 2 a wrong option, root or address.
</source>
        <translation>Использование: tellvane-sensors [--root ПАПКА | --server URL [--ca ФАЙЛ] [--instance ИМЯ]]
Перечисляет все устройства и датчики, которые может показать гаджет, с идентификаторами,
типами и текущими значениями (два замера с интервалом в секунду, чтобы были видны скорости).

  --root ПАПКА   читать файловое дерево компьютера в ПАПКЕ (снятые /proc и /sys)
  --server URL   читать node_exporter другого компьютера (http://ХОСТ:ПОРТ, https://...);
                 по адресу сервера Prometheus выводится список наблюдаемых им экземпляров
  --instance ИМЯ  с сервером Prometheus: читать этот экземпляр (как его называют цели сервера)
  --ca ФАЙЛ      проверять сертификат https-сервера по этому ЦС, а не по системному
  -h, --help     показать этот текст
  --version      показать версию

Код выхода: 0 — список выведен, 1 — ничего не удалось вывести, 2 — неверный параметр, корень или адрес.
</translation>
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
</context>
</TS>
