<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Tellvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2: %3</source>
        <translation>%1 necesita %2: %3</translation>
    </message>
    <message>
        <source>%1 needs %2, and the one given is empty</source>
        <translation>%1 necesita %2, y el indicado está vacío</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>%1 holds neither proc nor sys: give the root of a machine&apos;s file tree</source>
        <translation>%1 no contiene ni proc ni sys: indique la raíz del árbol de archivos de una máquina</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;Restablecer todo</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Monitors</source>
        <translation>Monitores</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Sensores</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Experimental</translation>
    </message>
    <message>
        <source>Sync All &amp;Metrics</source>
        <translation>Igualar &amp;métricas</translation>
    </message>
    <message>
        <source>Select Metric &amp;1</source>
        <translation>Elegir métrica &amp;1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Select Metric &amp;2</source>
        <translation>Elegir métrica &amp;2</translation>
    </message>
    <message>
        <source>running as a native Wayland client: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray; with XWayland (DISPLAY set) all of this works</source>
        <translation>se ejecuta como cliente nativo de Wayland: la ventana no puede quedar siempre encima, no se coloca en su posición guardada (ni se guarda su posición) y solo tiene icono en la bandeja donde el escritorio ofrece una; con XWayland (DISPLAY definido) todo esto funciona</translation>
    </message>
    <message>
        <source>running as a native Wayland client, as QT_QPA_PLATFORM asks: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray</source>
        <translation>se ejecuta como cliente nativo de Wayland, como pide QT_QPA_PLATFORM: la ventana no puede quedar siempre encima, no se coloca en su posición guardada (ni se guarda su posición) y solo tiene icono en la bandeja donde el escritorio ofrece una</translation>
    </message>
    <message>
        <source>no X display to show the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set</source>
        <translation>no hay pantalla X donde mostrar la ventana: QT_QPA_PLATFORM es xcb y DISPLAY no está definido</translation>
    </message>
    <message>
        <source>this Wayland session offers no XWayland display (DISPLAY is not set) and Qt&apos;s Wayland platform is not installed (on Debian: qt6-wayland)</source>
        <translation>esta sesión de Wayland no ofrece pantalla XWayland (DISPLAY no está definido) y la plataforma Wayland de Qt no está instalada (en Debian: qt6-wayland)</translation>
    </message>
    <message>
        <source>no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set (start it in a desktop session)</source>
        <translation>no hay pantalla donde mostrar la ventana: no está definido ni DISPLAY ni WAYLAND_DISPLAY (inícielo en una sesión de escritorio)</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>límite</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>crítico</translation>
    </message>
    <message>
        <source>Hello! Looks like &quot;%1&quot; has not been configured yet. Do you want to do it now?<byte value="xd"/>
<byte value="xd"/>
If you choose &quot;No&quot; now, you can always do it later from the Menu | Settings.</source>
        <translation>¡Hola! Parece que &quot;%1&quot; aún no está configurado. ¿Desea hacerlo ahora?<byte value="xd"/>
<byte value="xd"/>
Si ahora elige &quot;No&quot;, siempre podrá hacerlo más tarde desde Menú | Configuración.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit %1?</source>
        <translation>¿Seguro que desea salir de %1?</translation>
    </message>
    <message>
        <source>About: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Disclaimer: This program reads its sensors from the kernel&apos;s hardware monitoring drivers. You can download their tools from the link provided in the Settings dialog.<byte value="xd"/>
<byte value="xd"/>
Version %3<byte value="xd"/>
Licence: MIT<byte value="xd"/>
Settings file: %4</source>
        <translation>Acerca de: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Aviso: este programa lee sus sensores de los controladores de supervisión de hardware del núcleo. Puede descargar sus herramientas desde el enlace del diálogo de Configuración.<byte value="xd"/>
<byte value="xd"/>
Versión %3<byte value="xd"/>
Licencia: MIT<byte value="xd"/>
Archivo de configuración: %4</translation>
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
        <translation>Uso: tellvane [--settings ARCHIVO] [--root CARPETA]
Muestra de un vistazo el hardware de este equipo: procesador, tarjeta gráfica, memoria, red,
discos, dos métricas a su elección, el reloj y el espectro de una entrada de sonido.

  --settings ARCHIVO  guardar la configuración en ARCHIVO: un gadget por cada máquina vigilada
  --root CARPETA      mostrar la máquina cuyo árbol de archivos (un /proc y un /sys capturados) está bajo CARPETA
  -h, --help          mostrar este texto
  --version           mostrar la versión

La configuración se guarda en tellvane.ini junto al programa si ese archivo existe o si la carpeta
del programa admite escritura fuera de /usr (una copia portátil); si no, en
$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config si no está definido). Un gadget que muestra un
árbol (--root) sin --settings guarda su propio archivo en la carpeta trees/ junto a aquel.
Un segundo inicio trae al frente el gadget en marcha.
</translation>
    </message>
    <message>
        <source>%1 (see tellvane --help)</source>
        <translation>%1 (vea tellvane --help)</translation>
    </message>
    <message>
        <source>the X display %1 does not answer</source>
        <translation>la pantalla X %1 no responde</translation>
    </message>
    <message>
        <source>another gadget (process %1) runs on %2 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>otro gadget (proceso %1) se ejecuta con %2 pero no responde; un segundo con el mismo archivo sobrescribiría su configuración, así que no se inicia ninguno</translation>
    </message>
    <message>
        <source>another gadget runs on %1 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>otro gadget se ejecuta con %1 pero no responde; un segundo con el mismo archivo sobrescribiría su configuración, así que no se inicia ninguno</translation>
    </message>
    <message>
        <source>another copy holds this settings file but does not answer; starting anyway</source>
        <translation>otra copia tiene este archivo de configuración pero no responde; se inicia de todos modos</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>the root of a machine&apos;s file tree</source>
        <translation>la raíz del árbol de archivos de una máquina</translation>
    </message>
    <message>
        <source>an address</source>
        <translation>una dirección</translation>
    </message>
    <message>
        <source>http://HOST:PORT of a node_exporter or a Prometheus server</source>
        <translation>http://HOST:PUERTO de un node_exporter o de un servidor Prometheus</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>un archivo</translation>
    </message>
    <message>
        <source>the settings file to use</source>
        <translation>el archivo de configuración que usar</translation>
    </message>
    <message>
        <source>the certificate authority an https server&apos;s certificate is checked against</source>
        <translation>la autoridad de certificación con la que se comprueba el certificado de un servidor https</translation>
    </message>
    <message>
        <source>a name</source>
        <translation>un nombre</translation>
    </message>
    <message>
        <source>the instance label of a machine a Prometheus server watches</source>
        <translation>la etiqueta instance de una máquina que vigila un servidor Prometheus</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>--instance is for a Prometheus server; %1 is none</source>
        <translation>--instance es para un servidor Prometheus; %1 no lo es</translation>
    </message>
    <message>
        <source>no hardware found at %1</source>
        <translation>no se encontró hardware en %1</translation>
    </message>
    <message>
        <source>%1 (see tellvane-sensors --help)</source>
        <translation>%1 (vea tellvane-sensors --help)</translation>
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
        <translation>Uso: tellvane-sensors [--root CARPETA | --server URL [--ca ARCHIVO] [--instance NOMBRE]]
Lista cada elemento de hardware y cada sensor que el gadget puede mostrar, con identificadores,
tipos y valores actuales (dos muestras con un segundo de diferencia, para que se vean las tasas).

  --root CARPETA  leer el árbol de archivos de la máquina bajo CARPETA (un /proc y un /sys capturados)
  --server URL    leer el node_exporter de otra máquina (http://HOST:PUERTO, https://...);
                  la dirección de un servidor Prometheus lista las instancias que vigila
  --instance NOMBRE  con un servidor Prometheus: leer esa instancia (como la nombran sus destinos)
  --ca ARCHIVO    comprobar el certificado de un servidor https con esta CA, no con la del sistema
  -h, --help      mostrar este texto
  --version       mostrar la versión

Estado de salida: 0 listado, 1 no se pudo listar nada, 2 opción, raíz o dirección errónea.
</translation>
    </message>
    <message>
        <source>--root and --server name two machines: give one</source>
        <translation>--root y --server nombran dos máquinas: indique una</translation>
    </message>
    <message>
        <source>%1 is no file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <source>--instance names a machine of a Prometheus server: give it with --server</source>
        <translation>--instance nombra una máquina de un servidor Prometheus: indíquelo con --server</translation>
    </message>
    <message>
        <source>--ca is for an https server: give it with --server</source>
        <translation>--ca es para un servidor https: indíquelo con --server</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: its driver is read through the NVIDIA management library (%2), which is not installed; install the package of your distribution that provides it (on Debian: libnvidia-ml1)</source>
        <translation>la tarjeta gráfica NVIDIA en %1 no aparece: su controlador se lee con la biblioteca de gestión de NVIDIA (%2), que no está instalada; instale el paquete de su distribución que la proporciona (en Debian: libnvidia-ml1)</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: it is read through the NVIDIA management library, on the live machine only</source>
        <translation>la tarjeta gráfica NVIDIA en %1 no aparece: se lee con la biblioteca de gestión de NVIDIA, solo en la máquina en marcha</translation>
    </message>
    <message>
        <source>no hardware found below %1</source>
        <translation>no se encontró hardware bajo %1</translation>
    </message>
    <message>
        <source>Mem: %s of %s</source>
        <translation>Mem.: %s de %s</translation>
    </message>
    <message>
        <source>Net: </source>
        <translation>Red: </translation>
    </message>
    <message>
        <source>IO: %s</source>
        <translation>E/S: %s</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>limit %1 (the settings&apos; maximum)</source>
        <translation>límite %1 (el máximo de la configuración)</translation>
    </message>
    <message>
        <source>limit %1</source>
        <translation>límite %1</translation>
    </message>
    <message>
        <source>critical %1</source>
        <translation>crítico %1</translation>
    </message>
    <message>
        <source>Computer: %s (%s)</source>
        <translation>Equipo: %s (%s)</translation>
    </message>
    <message>
        <source>Computer: %s</source>
        <translation>Equipo: %s</translation>
    </message>
    <message>
        <source>OS: %s (%s)</source>
        <translation>SO: %s (%s)</translation>
    </message>
    <message>
        <source>OS: %s</source>
        <translation>SO: %s</translation>
    </message>
    <message>
        <source>Users: %s, Processes: %s, Status: %s</source>
        <translation>Usuarios: %s, procesos: %s, estado: %s</translation>
    </message>
    <message>
        <source>Week: #%s of %s (%.1n%%)</source>
        <translation>Semana: #%s de %s (%.1n%%)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descarga</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subida</translation>
    </message>
    <message>
        <source>Error: Incorrect version of BASS</source>
        <translation>Error: versión de BASS incorrecta</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initialize device</source>
        <translation>Error: no se puede inicializar el dispositivo</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initiate recording</source>
        <translation>Error: no se puede iniciar la grabación</translation>
    </message>
    <message>
        <source>Error: No sound server answers; waiting for it</source>
        <translation>Error: ningún servidor de sonido responde; esperando</translation>
    </message>
    <message>
        <source>libbass.so not found in App folder</source>
        <translation>libbass.so no está en la carpeta del programa</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Sonido:</translation>
    </message>
    <message>
        <source>Default Input sound device (%1 is missing)</source>
        <translation>Entrada de sonido predeterminada (falta %1)</translation>
    </message>
    <message>
        <source>Default Input sound device</source>
        <translation>Entrada de sonido predeterminada</translation>
    </message>
    <message>
        <source>Error: The sound server went away; waiting for it</source>
        <translation>Error: el servidor de sonido desapareció; esperando</translation>
    </message>
    <message>
        <source>Processor</source>
        <translation>Procesador</translation>
    </message>
    <message>
        <source>Video card</source>
        <translation>Tarjeta gráfica</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Mem</source>
        <translation>Mem.</translation>
    </message>
    <message>
        <source>Mem %1 of %2 Gb</source>
        <translation>Mem. %1 de %2 Gb</translation>
    </message>
    <message>
        <source>Mem %1 Gb</source>
        <translation>Mem. %1 Gb</translation>
    </message>
    <message>
        <source>My Computer - Hardware Status</source>
        <translation>Mi equipo - Estado del hardware</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Video Card</source>
        <translation>Tarjeta gráfica</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>&amp;Hide/Show</source>
        <translation>Ocultar/&amp;Mostrar</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Tema</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>C&amp;laro</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Oscuro</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparente</translation>
    </message>
    <message>
        <source>&amp;Auto-detect</source>
        <translation>&amp;Automático</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>O&amp;pciones</translation>
    </message>
    <message>
        <source>Minimize To &amp;Tray</source>
        <translation>Minimizar a la &amp;bandeja</translation>
    </message>
    <message>
        <source>Minimize On &amp;Close</source>
        <translation>Minimizar al &amp;cerrar</translation>
    </message>
    <message>
        <source>&amp;Alerts</source>
        <translation>&amp;Alertas</translation>
    </message>
    <message>
        <source>&amp;Run On Startup</source>
        <translation>&amp;Iniciar con la sesión</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Configuración...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Acerca &amp;de...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>CPU: All Cores - CCD1 / CCD2</source>
        <translation>CPU: todos los núcleos - CCD1 / CCD2</translation>
    </message>
    <message>
        <source>Disk Drives:</source>
        <translation>Discos:</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Hora: %1</translation>
    </message>
</context>
</TS>
