// The string builder: one UTF-16 buffer that grows by whole chunks and takes each new piece into
// its spare room, so long texts are built without making a new text at every step.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <memory>

namespace json {

class cStringBuilder {
public:
    cStringBuilder() = default;
    cStringBuilder(const cStringBuilder&) = delete;
    cStringBuilder& operator=(const cStringBuilder&) = delete;

    // Counts are kept in bytes (two to a UTF-16 code unit), as the original does; the properties
    // report characters.
    int32_t Length() const { return largo_ / 2; }
    int32_t Capacity() const { return capacidad_ / 2; }
    int32_t ChunkSize() const { return trozo_ / 2; }
    // A size whose bytes do not fit in 32 bits raises the overflow error (6); one below 1, which
    // could never grow the buffer, the invalid-argument error (5). The chunk size stays as it was.
    void ChunkSize(int32_t iChunkSize);

    QString toString() const;
    // The whole buffer, spare room included: blanks where growth added room, the old characters
    // where a removal or a shorter TheString left them.
    QStringView Bufer() const { return QStringView(datos_.get(), Capacity()); }
    // Replaces the content; an empty text also gives back the buffer.
    void TheString(QStringView sThis);
    void Clear();

    void Append(QStringView sThis) {
        const int64_t n = int64_t(sThis.size()) * 2;
        // An empty piece may come without any storage, which a memory copy must never see.
        if (n <= 0) return;
        if (largo_ + n <= capacidad_) [[likely]] {
            std::memcpy(reinterpret_cast<char*>(datos_.get()) + largo_, sThis.utf16(), size_t(n));
            largo_ += int32_t(n);
            return;
        }
        AppendCreciendo(sThis);
    }
    void AppendByVal(QString sThis) { Append(sThis); }
    void AppendNL(QStringView sThis);

    // 0-based index; an index beyond the content raises error 9, and a position whose bytes
    // overflow 32 bits the overflow error (6), before anything changes.
    void Insert(int32_t iIndex, QStringView sThis);
    void InsertByVal(int32_t iIndex, QString sThis) { Insert(iIndex, sThis); }
    void Remove(int32_t iIndex, int32_t lLen);
    // 1-based position of the first match lying wholly inside the content at or after
    // `lStartIndex` (1 when below 1), 0 when there is none; `compare` 0 compares character codes,
    // 1 ignores case.
    int32_t Find(QStringView sToFind, int32_t lStartIndex = 1, int compare = 0) const;
    void HeapMinimize();

private:
    void AppendCreciendo(QStringView sThis);
    // Adds whole chunks to the capacity until `bytes` fit; the storage behind it grows
    // geometrically, which keeps long appends linear while the reported capacity stays the chunks'.
    void Crecer(int64_t bytes);
    void Almacenar(int64_t caracteres);

    std::unique_ptr<char16_t[]> datos_;
    int64_t almacen_ = 0;  // characters allocated, at least Capacity
    int32_t trozo_ = 16384;
    int32_t largo_ = 0;
    int32_t capacidad_ = 0;
};

}  // namespace json
