// The string builder: chunk arithmetic of the capacity, editing with its index and overflow errors,
// what the spare room holds, and a search that finds exactly the matches lying inside the content.
#include "../db/ImprimirQt.h"
#include "platform/ErrorEjecucion.h"
#include "tests/support/NumeroError.h"
#include "json/cStringBuilder.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

using json::cStringBuilder;

TEST(cStringBuilder, CreceDeATrozosEnterosDesdeCero) {
    // A new builder holds no buffer, and the first Append allocates a whole chunk even for one
    // character.
    cStringBuilder nuevo;
    EXPECT_EQ(nuevo.Length(), 0);
    EXPECT_EQ(nuevo.Capacity(), 0);
    EXPECT_EQ(nuevo.ChunkSize(), 8192);
    EXPECT_TRUE(nuevo.toString().isEmpty());

    cStringBuilder uno;
    uno.Append(u"x");
    EXPECT_EQ(uno.Capacity(), 8192);
    cStringBuilder largo;
    largo.Append(QString(20000, QLatin1Char('a')));
    // Capacity rounds up to whole chunks: 20000 characters need three chunks of 8192, which is
    // 24576.
    EXPECT_EQ(largo.Capacity(), 24576);
    EXPECT_EQ(largo.Length(), 20000);

    cStringBuilder chico;
    // With chunks of 4, "abc" fills one chunk. Adding seven characters makes 10, which needs three
    // chunks (12). AppendNL adds "k" plus CR LF, making 13 characters and four chunks (16).
    chico.ChunkSize(4);
    chico.Append(u"abc");
    EXPECT_EQ(chico.Capacity(), 4);
    chico.Append(u"defghij");
    EXPECT_EQ(chico.Capacity(), 12);
    chico.AppendNL(u"k");
    EXPECT_EQ(chico.toString(), QStringLiteral("abcdefghijk\r\n"));
    EXPECT_EQ(chico.Capacity(), 16);
}

TEST(cStringBuilder, ElMayorTamanoDeTrozoQueCabe) {
    cStringBuilder b;
    // 0x3FFFFFFF characters double to 0x7FFFFFFE bytes, which still fits in 32 bits.
    b.ChunkSize(0x3FFFFFFF);
    EXPECT_EQ(b.ChunkSize(), 0x3FFFFFFF);
}

// Positions and sizes are held as 32-bit byte counts: one whose bytes overflow raises 6 whichever
// way it overflows, one that fits but lies outside the content raises 9, and neither changes anything.
TEST(cStringBuilder, LasCuentasQueDesbordanYLasQueSeSalen) {
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    using plataforma::errores::ArgumentoNoValido, plataforma::errores::Desbordamiento, plataforma::errores::SubindiceFueraDeIntervalo;
    // Worked bytes: ChunkSize(0x40000000) doubles to 0x80000000, past the 32-bit maximum.
    // -0x40000000 doubles to exactly the minimum, so it fits and is refused as an invalid argument
    // instead. In Remove(1, 0x3FFFFFFF) the length fits at 0x7FFFFFFE bytes, but the end 2 +
    // 0x7FFFFFFE is 0x80000000 and overflows. Insert(-1), Insert(5) on four characters and
    // Remove(3, 2), whose end is 5, fit but lie outside.
    const struct {
        const char* caso;
        std::function<void(cStringBuilder&)> llamada;
        int32_t error;
    } casos[] = {
        {"ChunkSize(0x40000000)", [](cStringBuilder& b) { b.ChunkSize(0x40000000); }, Desbordamiento},
        {"ChunkSize(-0x40000001)", [](cStringBuilder& b) { b.ChunkSize(-0x40000001); }, Desbordamiento},
        {"ChunkSize(Min)", [](cStringBuilder& b) { b.ChunkSize(Min); }, Desbordamiento},
        {"ChunkSize(-0x40000000)", [](cStringBuilder& b) { b.ChunkSize(-0x40000000); }, ArgumentoNoValido},
        {"ChunkSize(0)", [](cStringBuilder& b) { b.ChunkSize(0); }, ArgumentoNoValido},
        {"Insert(0x40000000)", [](cStringBuilder& b) { b.Insert(0x40000000, u"x"); }, Desbordamiento},
        {"Insert(Max)", [](cStringBuilder& b) { b.Insert(Max, u"x"); }, Desbordamiento},
        {"Insert(-0x40000001)", [](cStringBuilder& b) { b.Insert(-0x40000001, u"x"); }, Desbordamiento},
        {"Insert(-1)", [](cStringBuilder& b) { b.Insert(-1, u"x"); }, SubindiceFueraDeIntervalo},
        {"Insert(5)", [](cStringBuilder& b) { b.Insert(5, u"x"); }, SubindiceFueraDeIntervalo},
        {"Remove(0x40000000, 0)", [](cStringBuilder& b) { b.Remove(0x40000000, 0); }, Desbordamiento},
        {"Remove(-0x40000001, 0)", [](cStringBuilder& b) { b.Remove(-0x40000001, 0); }, Desbordamiento},
        {"Remove(1, 0x3FFFFFFF)", [](cStringBuilder& b) { b.Remove(1, 0x3FFFFFFF); }, Desbordamiento},
        {"Remove(1, Max)", [](cStringBuilder& b) { b.Remove(1, Max); }, Desbordamiento},
        {"Remove(5, Max)", [](cStringBuilder& b) { b.Remove(5, Max); }, Desbordamiento},
        {"Remove(5, 0)", [](cStringBuilder& b) { b.Remove(5, 0); }, SubindiceFueraDeIntervalo},
        {"Remove(3, 2)", [](cStringBuilder& b) { b.Remove(3, 2); }, SubindiceFueraDeIntervalo},
        {"Remove(1, -1)", [](cStringBuilder& b) { b.Remove(1, -1); }, SubindiceFueraDeIntervalo},
        {"Remove(-1, 2)", [](cStringBuilder& b) { b.Remove(-1, 2); }, SubindiceFueraDeIntervalo},
    };
    // Each case runs on a fresh builder holding "abcd" in one default chunk, so any change a
    // failed call makes to content, capacity or chunk size shows.
    for (const auto& c : casos) {
        cStringBuilder b;
        b.Append(u"abcd");
        EXPECT_EQ(NumeroError([&] { c.llamada(b); }), c.error) << c.caso;
        EXPECT_EQ(b.toString(), QStringLiteral("abcd")) << c.caso;
        EXPECT_EQ(b.Capacity(), 8192) << c.caso;
        EXPECT_EQ(b.ChunkSize(), 8192) << c.caso;
    }
}

TEST(cStringBuilder, InsertaYQuitaDentroDelContenido) {
    cStringBuilder b;
    b.ChunkSize(4);
    b.Append(u"cd");
    b.Insert(0, u"ab");
    // Inserting at 0 and at Length are both allowed.
    b.Insert(b.Length(), u"ef");
    EXPECT_EQ(b.toString(), QStringLiteral("abcdef"));
    // One past the end and -1 are refused, and the content stays as it was.
    EXPECT_EQ(NumeroError([&] { b.Insert(b.Length() + 1, u"x"); }), plataforma::errores::SubindiceFueraDeIntervalo);
    EXPECT_EQ(NumeroError([&] { b.Insert(-1, u"x"); }), plataforma::errores::SubindiceFueraDeIntervalo);
    EXPECT_EQ(b.toString(), QStringLiteral("abcdef"));

    // Longer than one chunk plus the spare room: as many chunks as needed.
    b.Insert(3, u"0123456789");
    EXPECT_EQ(b.toString(), QStringLiteral("abc0123456789def"));
    // With chunks of 4, the 16 characters fill exactly four chunks.
    EXPECT_EQ(b.Capacity(), 16);

    cStringBuilder abcd;
    abcd.Append(u"abcd");
    // Removing shrinks the content but not the capacity.
    abcd.Remove(1, 2);
    EXPECT_EQ(abcd.toString(), QStringLiteral("ad"));
    EXPECT_EQ(abcd.Capacity(), 8192);
    cStringBuilder otro;
    otro.Append(u"abcd");
    // The end 3 + 2 lies past the four characters, and a negative count is refused too.
    EXPECT_EQ(NumeroError([&] { otro.Remove(3, 2); }), plataforma::errores::SubindiceFueraDeIntervalo);
    EXPECT_EQ(NumeroError([&] { otro.Remove(1, -1); }), plataforma::errores::SubindiceFueraDeIntervalo);
    EXPECT_EQ(otro.toString(), QStringLiteral("abcd"));
}

TEST(cStringBuilder, BuscaSoloLoQueCabeEnElContenido) {
    cStringBuilder b;
    b.Append(u"abc");
    // Find takes a 1-based start and returns a 1-based position, or 0 when nothing is found.
    EXPECT_EQ(b.Find(u"b", 1), 2);
    // A match starting on the last character of the content is found.
    EXPECT_EQ(b.Find(u"c", 1), 3);
    EXPECT_EQ(b.Find(u"bc", 0), 2);
    EXPECT_EQ(b.Find(u"c", 3), 3);
    // Starting at 2 skips the only "a".
    EXPECT_EQ(b.Find(u"a", 2), 0);
    // A third argument of 0 compares exactly; 1 ignores case and finds "b" at 2.
    EXPECT_EQ(b.Find(u"B", 1, 0), 0);
    EXPECT_EQ(b.Find(u"B", 1, 1), 2);
    // Spare room, with the blanks of growth or characters a removal left behind, is never searched.
    EXPECT_EQ(b.Find(u"c ", 1), 0);
    b.Append(u"def");
    b.Remove(3, 3);
    // After "def" is appended and removed, its characters remain in the buffer past the content,
    // yet neither "d" nor "cd" is found.
    EXPECT_EQ(b.Find(u"d", 1), 0);
    EXPECT_EQ(b.Find(u"cd", 1), 0);
}

TEST(cStringBuilder, ReemplazaYDevuelveElEspacioSobrante) {
    cStringBuilder b;
    b.Append(u"abcdef");
    // A shorter replacement keeps the capacity.
    b.TheString(u"xy");
    EXPECT_EQ(b.Length(), 2);
    EXPECT_EQ(b.Capacity(), 8192);
    EXPECT_EQ(b.toString(), QStringLiteral("xy"));
    b.TheString(u"");
    // Empty text releases the buffer.
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.Length(), 0);
    b.ChunkSize(4);
    b.TheString(u"0123456789");
    // With chunks of 4, ten characters take three chunks, which is 12.
    EXPECT_EQ(b.Capacity(), 12);

    cStringBuilder grande;
    grande.Append(QString(50000, QLatin1Char('z')));
    // 50000 characters took seven chunks (57344). Once cut to 10 characters, HeapMinimize leaves
    // the one chunk that covers them, and appending afterwards works on the smaller buffer.
    grande.Remove(10, 49990);
    grande.HeapMinimize();
    EXPECT_EQ(grande.Capacity(), 8192);
    EXPECT_EQ(grande.toString(), QString(10, QLatin1Char('z')));
    grande.Append(u"!");
    EXPECT_EQ(grande.toString(), QString(10, QLatin1Char('z')) + QLatin1Char('!'));

    // At most one chunk of spare room: nothing to give back.
    cStringBuilder justo;
    justo.ChunkSize(4);
    justo.Append(u"abcd");
    justo.HeapMinimize();
    EXPECT_EQ(justo.Capacity(), 4);

    // Clear releases the buffer but keeps the chunk size set earlier.
    b.Clear();
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 4);
}

TEST(cStringBuilder, ElEspacioSobranteTieneBlancosOLoQueQuedoDetras) {
    cStringBuilder b;
    b.ChunkSize(4);
    b.Append(u"abcdef");
    // Bufer shows the whole capacity: six characters in two chunks of 4 leave two blanks, and 17
    // in five chunks leave three.
    EXPECT_EQ(b.Bufer(), u"abcdef  ");
    b.Append(u"ghijklmnopq");
    EXPECT_EQ(b.Bufer(), u"abcdefghijklmnopq   ");

    // What a removal leaves behind stays, even when HeapMinimize moves the buffer.
    b.Remove(2, 14);
    // The tail "q" moves down to position 2 and the old characters after it stay, so HeapMinimize
    // keeps one chunk of 4 that still holds the "d".
    EXPECT_EQ(b.toString(), QStringLiteral("abq"));
    b.HeapMinimize();
    EXPECT_EQ(b.Bufer(), u"abqd");
    b.TheString(u"x");
    // TheString writes only the new text over the start, so "bqd" stays behind the "x".
    EXPECT_EQ(b.Bufer(), u"xbqd");
    b.Append(u"yzw0");
    // Growing to 5 characters gives two chunks, and the new room past the old chunk is filled with
    // blanks.
    EXPECT_EQ(b.Bufer(), u"xyzw0   ");
}

TEST(cStringBuilder, MillonesDePiezasCortasDanElMismoTexto) {
    cStringBuilder b;
    QString esperado;
    // 200000 pieces of one or two digits each, compared with plain concatenation.
    for (int i = 0; i < 200000; ++i) {
        const QString pieza = QString::number(i % 97);
        b.Append(pieza);
        esperado += pieza;
    }
    EXPECT_EQ(b.toString(), esperado);
    EXPECT_EQ(b.Capacity() % 8192, 0);
    // Growth adds whole chunks and leaves less than one chunk spare.
    EXPECT_LT(b.Capacity() - b.Length(), 8192);
}
