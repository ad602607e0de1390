/*
 * Reads and writes Windows-1252 text files and fixed-length record files, and accepts only regular
 * files, so a FIFO or device name is never read, written or waited on. ByteAnsi and
 * DecodificarAnsi share the table for bytes 0x80-0x9F. Line files end each line with CR LF, and
 * appends go through AbrirParaAgregar under an exclusive flock.
 */
#include "platform/ArchivosAnsi.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

// Windows-1252 bytes 0x80-0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kAlto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

unsigned char ByteAnsi(QChar c) {
    const char16_t u = c.unicode();
    // Code points below 0x80 and in 0xA0-0xFF map to the byte of the same value; only the others
    // are looked up in the table, and 0 means there is no byte.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kAlto[i] == u && u != 0) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

QByteArray CodificarAnsi(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto) {
        const unsigned char b = ByteAnsi(c);
        // A character with no byte becomes '?', while a real NUL stays byte 0.
        bytes.append(b == 0 && c.unicode() != 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

QString DecodificarAnsi(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0) {
            // A byte that the table leaves undefined becomes the code point of the same value.
            texto.append(kAlto[b - 0x80] ? QChar(kAlto[b - 0x80]) : QChar(b));
        } else {
            texto.append(QChar(b));
        }
    }
    return texto;
}

bool EsArchivoComun(const QString& ruta) {
    struct stat datos {};
    return !ruta.isEmpty() && ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode);
}

bool AdmiteEscritura(const QString& ruta) {
    struct stat datos {};
    if (ruta.isEmpty()) return false;
    // A name that does not exist yet counts as writable, since writing creates it; any other stat
    // failure refuses.
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) return errno == ENOENT;
    return S_ISREG(datos.st_mode);
}

namespace {

// Opens for appending without ever waiting on a FIFO; -1 unless the name holds a regular file.
int AbrirParaAgregar(const QString& ruta) {
    // O_NONBLOCK keeps open from waiting for a FIFO reader; mode 0644 applies only when the file
    // is created.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return -1;
    struct stat datos {};
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool CrearSiFalta(const QString& ruta) {
    const int fd = AbrirParaAgregar(ruta);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<QByteArray> LeerArchivoComun(const QString& ruta, qint64 tope) {
    if (!EsArchivoComun(ruta)) return std::nullopt;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    if (tope < 0) return archivo.readAll();
    // One byte past the bound tells a file over it without reading the rest of a huge one.
    QByteArray bytes = archivo.read(tope + 1);
    if (bytes.size() > tope) return std::nullopt;
    return bytes;
}

std::optional<QString> LeerTextoAnsi(const QString& ruta) {
    const std::optional<QByteArray> bytes = LeerArchivoComun(ruta);
    if (!bytes) return std::nullopt;
    return DecodificarAnsi(*bytes);
}

std::optional<QStringList> LeerLineasAnsi(const QString& ruta) {
    const std::optional<QString> leido = LeerTextoAnsi(ruta);
    if (!leido) return std::nullopt;
    const QString& texto = *leido;
    QStringList lineas;
    QString actual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lineas.append(actual);
            actual.clear();
            // CR, LF and CR LF each end one line: "a\r\n\r\nb" gives "a", "" and "b".
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
        } else {
            actual.append(c);
        }
    }
    // A final terminator adds no empty line, and an unterminated last line is kept.
    if (!actual.isEmpty()) lineas.append(actual);
    return lineas;
}

bool EscribirLineasAnsi(const QString& ruta, const QStringList& lineas) {
    if (!AdmiteEscritura(ruta)) return false;
    // QSaveFile writes a temporary file and replaces the target only on commit, which fails if any
    // write failed, so a failed save leaves the old lines in place.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) return false;
    for (const QString& l : lineas) archivo.write(CodificarAnsi(l) + "\r\n");
    return archivo.commit();
}

bool AgregarLineaAnsi(const QString& ruta, const QString& linea) {
    const int fd = AbrirParaAgregar(ruta);
    if (fd < 0) return false;
    const QByteArray bytes = CodificarAnsi(linea) + "\r\n";
    ::flock(fd, LOCK_EX);
    qsizetype escritos = 0;
    bool ok = true;
    // Short writes are repeated until every byte is out; a write that returns zero or an error
    // gives up.
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escritos, static_cast<size_t>(bytes.size() - escritos));
        if (n <= 0) { ok = false; break; }
        escritos += n;
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return ok;
}

ArchivoRegistros::ArchivoRegistros(QString ruta, int largoRegistro) : ruta_(std::move(ruta)), largo_(largoRegistro) {}

int ArchivoRegistros::cantidad() const {
    if (!EsArchivoComun(ruta_)) return 0;
    const qint64 tam = QFile(ruta_).size();
    // A trailing partial record is not counted: a length of 50 and 175 bytes give 3 records; a
    // length of zero or less gives 0.
    return largo_ > 0 ? static_cast<int>(tam / largo_) : 0;
}

std::optional<QByteArray> ArchivoRegistros::leer(int numero) const {
    if (numero < 1 || numero > cantidad()) return std::nullopt;
    QFile archivo(ruta_);
    if (!archivo.open(QIODevice::ReadOnly) || !archivo.seek(qint64(numero - 1) * largo_)) return std::nullopt;
    QByteArray registro = archivo.read(largo_);
    if (registro.size() != largo_) return std::nullopt;
    return registro;
}

bool ArchivoRegistros::escribir(int numero, const QByteArray& registro) {
    if (numero < 1 || !AdmiteEscritura(ruta_)) return false;
    QFile archivo(ruta_);
    if (!archivo.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = registro.left(largo_);
    // The record is cut or padded with spaces to exactly the record length.
    bytes.append(QByteArray(largo_ - bytes.size(), ' '));
    const qint64 posicion = qint64(numero - 1) * largo_;
    // Writing past the end first extends the file with zero bytes: record 5 of length 50 in a
    // 100-byte file grows it to 200 bytes before the write.
    if (archivo.size() < posicion && !archivo.resize(posicion)) return false;
    return archivo.seek(posicion) && archivo.write(bytes) == largo_ && archivo.flush();
}

}  // namespace plataforma
