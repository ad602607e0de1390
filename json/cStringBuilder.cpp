// The string builder's growth, editing and search.
#include "json/cStringBuilder.h"

#include "platform/ErrorEjecucion.h"
#include "platform/Texto.h"

#include <algorithm>
#include <limits>

namespace json {

using plataforma::Lanzar;
namespace errores = plataforma::errores;

namespace {
constexpr int64_t MaximoBytes = std::numeric_limits<int32_t>::max();

// Counts are held in 32-bit bytes: a count of characters whose bytes do not fit overflows,
// negative ones as well as positive ones.
bool CabeEnBytes(int64_t caracteres) {
    return caracteres * 2 <= MaximoBytes && caracteres * 2 >= std::numeric_limits<int32_t>::min();
}
}

void cStringBuilder::ChunkSize(int32_t iChunkSize) {
    if (!CabeEnBytes(iChunkSize)) Lanzar(errores::Desbordamiento);
    if (iChunkSize < 1) Lanzar(errores::ArgumentoNoValido);
    trozo_ = iChunkSize * 2;
}

QString cStringBuilder::toString() const {
    if (largo_ == 0) return QString();
    return QString(reinterpret_cast<const QChar*>(datos_.get()), Length());
}

void cStringBuilder::TheString(QStringView sThis) {
    const int64_t n = int64_t(sThis.size()) * 2;
    if (n == 0) {
        Clear();
        return;
    }
    if (n > MaximoBytes) Lanzar(errores::Desbordamiento);
    Crecer(n);
    std::memcpy(datos_.get(), sThis.utf16(), size_t(n));
    largo_ = int32_t(n);
}

void cStringBuilder::Clear() {
    datos_.reset();
    almacen_ = 0;
    largo_ = 0;
    capacidad_ = 0;
}

void cStringBuilder::AppendCreciendo(QStringView sThis) {
    const int64_t n = int64_t(sThis.size()) * 2;
    if (largo_ + n > MaximoBytes) Lanzar(errores::Desbordamiento);
    Crecer(largo_ + n);
    std::memcpy(reinterpret_cast<char*>(datos_.get()) + largo_, sThis.utf16(), size_t(n));
    largo_ += int32_t(n);
}

void cStringBuilder::AppendNL(QStringView sThis) {
    Append(sThis);
    Append(u"\r\n");
}

void cStringBuilder::Crecer(int64_t bytes) {
    if (bytes <= capacidad_) return;
    const int64_t trozos = (bytes - capacidad_ + trozo_ - 1) / trozo_;
    const int64_t nueva = capacidad_ + trozos * trozo_;
    if (nueva > MaximoBytes) Lanzar(errores::Desbordamiento);
    if (nueva / 2 > almacen_) Almacenar(std::max(nueva / 2, std::min(almacen_ * 2, MaximoBytes / 2)));
    std::fill(datos_.get() + Capacity(), datos_.get() + nueva / 2, u' ');
    capacidad_ = int32_t(nueva);
}

void cStringBuilder::Almacenar(int64_t caracteres) {
    auto nuevos = std::make_unique_for_overwrite<char16_t[]>(size_t(caracteres));
    // The spare room moves too: what a removal left behind is still there.
    if (capacidad_ > 0) std::memcpy(nuevos.get(), datos_.get(), size_t(std::min<int64_t>(capacidad_, caracteres * 2)));
    datos_ = std::move(nuevos);
    almacen_ = caracteres;
}

void cStringBuilder::Insert(int32_t iIndex, QStringView sThis) {
    if (!CabeEnBytes(iIndex)) Lanzar(errores::Desbordamiento);
    if (iIndex < 0 || int64_t(iIndex) * 2 > largo_) Lanzar(errores::SubindiceFueraDeIntervalo);
    const int64_t n = int64_t(sThis.size()) * 2;
    if (n == 0) return;
    if (largo_ + n > MaximoBytes) Lanzar(errores::Desbordamiento);
    // The piece is copied first: it may be a view into this very buffer.
    const QString pieza = sThis.toString();
    Crecer(largo_ + n);
    char* base = reinterpret_cast<char*>(datos_.get());
    const int64_t desde = int64_t(iIndex) * 2;
    std::memmove(base + desde + n, base + desde, size_t(largo_ - desde));
    std::memcpy(base + desde, pieza.utf16(), size_t(n));
    largo_ += int32_t(n);
}

void cStringBuilder::Remove(int32_t iIndex, int32_t lLen) {
    // Both bounds are worked out before either is tested, so an overflow in the second one wins.
    const int64_t fin = int64_t(iIndex) + lLen;
    if (!CabeEnBytes(iIndex) || fin != int32_t(fin) || !CabeEnBytes(fin)) Lanzar(errores::Desbordamiento);
    if (iIndex < 0 || lLen < 0 || int64_t(iIndex) * 2 > largo_ || fin * 2 > largo_) Lanzar(errores::SubindiceFueraDeIntervalo);
    char* base = reinterpret_cast<char*>(datos_.get());
    const int64_t desde = int64_t(iIndex) * 2;
    const int64_t quitados = int64_t(lLen) * 2;
    if (quitados == 0) return;
    std::memmove(base + desde, base + desde + quitados, size_t(largo_ - desde - quitados));
    largo_ -= int32_t(quitados);
}

int32_t cStringBuilder::Find(QStringView sToFind, int32_t lStartIndex, int compare) const {
    if (compare != 0 && compare != 1) Lanzar(errores::ArgumentoNoValido);
    const qsizetype desde = lStartIndex >= 1 ? qsizetype(lStartIndex) - 1 : 0;
    const QStringView contenido(datos_.get(), Length());
    if (desde > contenido.size()) return 0;
    // Only the content is searched: a match that runs into the spare room is no match.
    const qsizetype p = compare == 0 ? contenido.indexOf(sToFind, desde)
                                     : plataforma::BuscarSinMayusculas(contenido.toString(), sToFind.toString(), desde);
    return p < 0 ? 0 : int32_t(p + 1);
}

void cStringBuilder::HeapMinimize() {
    if (capacidad_ - largo_ <= trozo_) return;
    while (capacidad_ - largo_ > trozo_) capacidad_ -= trozo_;
    Almacenar(capacidad_ / 2);
}

}  // namespace json
