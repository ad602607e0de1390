// The JSON reader. One position shared by every reading step; objects and arrays are read with a
// stack of their own instead of recursion, so a deeply nested text cannot exhaust the stack.
#include "json/JSON.h"

#include "platform/ErrorEjecucion.h"
#include "json/Escaneo.h"
#include "json/cStringBuilder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

namespace json {

namespace {

QString ParserErrors;

const QString FinDeLinea = QStringLiteral("\r\n");

// One object or array being read. Its members wait on the reader's stacks until it ends, so each
// container is made once at its final size.
struct Marco {
    bool esObjeto = false;
    size_t inicio = 0;  // its first member on the reader's stack
    QString clave;      // the key whose value is being read
    // Keys already read, once the object is long enough for a linear search to cost more; they
    // point into the members on the reader's stack, whose texts stay where they are.
    std::unique_ptr<QHash<QStringView, size_t>> claves;
};

constexpr size_t LargoSinIndice = 8;

// How much of the input a log line shows; after a bad boolean or null the rest is cut and marked.
constexpr qsizetype LargoExtracto = 20;
const QString MarcaDeCorte = QStringLiteral("...");

// What a parse works with besides the tree: kept by the thread from one parse to the next, so a
// document's stacks and its common texts are not grown and freed again for every document.
struct Trabajo {
    std::vector<Marco> pila;
    std::vector<MiembroJson> miembros;
    std::vector<ValorJson> elementos;
    cStringBuilder textoConEscapes;
    std::array<QString, 256> claves;
    std::array<QString, 1024> textos;

    // A stack left this long by a hostile document (a million nested arrays) is given back.
    static constexpr size_t LargoRetenido = 64 * 1024;
    template <typename Pila>
    static void Vaciar(Pila& pila) {
        pila.clear();
        if (pila.capacity() > LargoRetenido) Pila().swap(pila);
    }
    void Vaciar() {
        Vaciar(pila);
        Vaciar(miembros);
        Vaciar(elementos);
        if (textoConEscapes.Capacity() > int32_t(LargoRetenido)) textoConEscapes.Clear();
        // Their texts lie in the zone of the document they came from.
        claves.fill(QString());
        textos.fill(QString());
    }
};

// Reads UTF-16 text, or text of single bytes below 128, which are the same characters at the
// same positions.
template <typename Unidad>
class Lector {
public:
    Lector(const Unidad* s, qsizetype n, Trabajo& trabajo)
        : s_(s), n_(n), pila_(trabajo.pila), miembros_(trabajo.miembros),
          elementos_(trabajo.elementos), texto_con_escapes_(trabajo.textoConEscapes), claves_(trabajo.claves), textos_(trabajo.textos) {}

    ValorJson Leer() {
        SaltarBlancos();
        const int c = Actual();
        if (c != u'{' && c != u'[') {
            ParserErrors = QStringLiteral("Invalid JSON");
            return ValorJson();
        }
        Abrir(c == u'{');
        for (;;) {
            Marco& m = pila_.back();
            SaltarBlancos();
            const int c = Actual();
            if (c == (m.esObjeto ? u'}' : u']')) {
                ++pos_;
                if (Cerrar()) return resultado_;
                continue;
            }
            if (c == u',') {
                ++pos_;
                SaltarBlancos();
            } else if (pos_ >= n_) {
                Anotar((m.esObjeto ? QStringLiteral("Missing '}': ") : QStringLiteral("Missing ']': ")) + Derecha(LargoExtracto));
                if (Cerrar()) return resultado_;
                continue;
            }
            if (m.esObjeto) m.clave = LeerClave();
            if (LeerValor() && Cerrar()) return resultado_;
        }
    }

    void CerrarZona() { zona_.get()->Cerrar(); }

private:
    int Actual() const { return pos_ < n_ ? s_[pos_] : -1; }

    void Anotar(const QString& linea) {
        ParserErrors += linea;
        ParserErrors += FinDeLinea;
    }
    QString Pieza(qsizetype inicio, qsizetype largo) const {
        if constexpr (sizeof(Unidad) == 1) return QString::fromLatin1(s_ + inicio, largo);
        else return QString(reinterpret_cast<const QChar*>(s_ + inicio), largo);
    }
    void Anexar(cStringBuilder& destino, qsizetype inicio, qsizetype largo) const {
        if constexpr (sizeof(Unidad) == 1) {
            // Widened a slice at a time on the stack: most pieces are a few characters.
            std::array<char16_t, 128> ancho;
            while (largo > 0) {
                const qsizetype tramo = std::min(largo, qsizetype(ancho.size()));
                std::copy(s_ + inicio, s_ + inicio + tramo, ancho.begin());
                destino.Append(QStringView(ancho.data(), tramo));
                inicio += tramo;
                largo -= tramo;
            }
        } else {
            destino.Append(QStringView(s_ + inicio, largo));
        }
    }
    QString Desde(qsizetype posicion, qsizetype largo = -1) const {
        if (largo < 0 || largo > n_ - posicion) largo = n_ - posicion;
        return Pieza(posicion, largo);
    }
    QString Derecha(qsizetype largo) const { return largo >= n_ ? Pieza(0, n_) : Pieza(n_ - largo, largo); }
    QString Posicion() const { return QString::number(pos_ + 1); }
    // The input from the position, cut: a line holding the whole rest of the input for every
    // bad value made the log grow with the square of the input.
    QString Extracto() const {
        if (n_ - pos_ <= LargoExtracto) return Desde(pos_);
        return Desde(pos_, LargoExtracto) + MarcaDeCorte;
    }

    void Abrir(bool esObjeto) {
        ++pos_;
        Marco m;
        m.esObjeto = esObjeto;
        m.inicio = esObjeto ? miembros_.size() : elementos_.size();
        pila_.push_back(std::move(m));
    }

    ValorJson Contenido(const Marco& m) {
        if (m.esObjeto) {
            auto diccionario = std::allocate_shared<DiccionarioJson>(PropietarioJson<DiccionarioJson>(zona_.get()), AsignadorJson<MiembroJson>(zona_.get()));
            diccionario->Reservar(qsizetype(miembros_.size() - m.inicio));
            diccionario->AddNuevas(miembros_.data() + m.inicio, miembros_.data() + miembros_.size());
            miembros_.resize(m.inicio);
            return diccionario;
        }
        auto lista = std::allocate_shared<ListaJson>(PropietarioJson<ListaJson>(zona_.get()), AsignadorJson<ValorJson>(zona_.get()));
        lista->Reservar(qsizetype(elementos_.size() - m.inicio));
        lista->AddVarios(elementos_.data() + m.inicio, elementos_.data() + elementos_.size());
        elementos_.resize(m.inicio);
        return lista;
    }

    // Most keys of a document share their text with the same key of the record before.
    static bool MismaClave(QStringView a, const QString& b) {
        if (a.size() != b.size()) return false;
        return a.data() == b.constData() || a == b;
    }

    // The error the dictionary raises for a key it already holds, found before the dictionary is made.
    bool Repetida(Marco& m) {
        const size_t leidos = miembros_.size() - m.inicio;
        if (m.claves) return m.claves->contains(m.clave);
        for (size_t i = m.inicio; i < miembros_.size(); ++i)
            if (MismaClave(miembros_[i].first.vista(), m.clave)) return true;
        if (leidos == LargoSinIndice) {
            m.claves = std::make_unique<QHash<QStringView, size_t>>();
            for (size_t i = m.inicio; i < miembros_.size(); ++i) m.claves->insert(miembros_[i].first.vista(), i);
        }
        return false;
    }

    // Ends the innermost object or array and hands it to the one around it; true when it was the
    // top-level value.
    bool Cerrar() {
        for (;;) {
            Marco m = std::move(pila_.back());
            pila_.pop_back();
            if (pila_.empty()) {
                resultado_ = Contenido(m);
                return true;
            }
            // A value that cannot be added (a repeated key) ends the object that receives it.
            if (Entregar(Contenido(m))) return false;
        }
    }

    // Adds a value to the innermost object or array; false when that fails and the error is logged.
    bool Entregar(ValorJson&& v) {
        Marco& m = pila_.back();
        if (!m.esObjeto) {
            elementos_.push_back(std::move(v));
            return true;
        }
        if (Repetida(m)) {
            Anotar(plataforma::DescripcionError(plataforma::errores::ClaveYaAsociada) + QStringLiteral(": ") + m.clave);
            return false;
        }
        // The next member reads its own key; only a value's error, before this point, logs this one.
        miembros_.emplace_back(EnZona(m.clave), std::move(v));
        if (m.claves) m.claves->insert(miembros_.back().first.vista(), miembros_.size() - 1);
        return true;
    }

    // A text, boolean, null or number, made where the caller keeps it; a conversion error is logged
    // and clears leido.
    ValorJson LeerSimple(int c, bool& leido) {
        try {
            if (c == u'"' || c == u'\'') return TextoJson::EnZona(LeerTexto());
            if (c == u't' || c == u'f') return LeerBooleano();
            if (c == u'n') return LeerNulo();
            return LeerNumero();
        } catch (const plataforma::ErrorRuntime& e) {
            Marco& m = pila_.back();
            Anotar(e.error().Description + QStringLiteral(": ") + (m.esObjeto ? m.clave : Desde(pos_, LargoExtracto)));
            leido = false;
            return ValorJson();
        }
    }

    // Reads one value into the innermost object or array, or opens the object or array it starts;
    // true when the innermost one ends here, its error logged.
    bool LeerValor() {
        SaltarBlancos();
        const int c = Actual();
        if (c == u'{' || c == u'[') {
            Abrir(c == u'{');
            return false;
        }
        const qsizetype inicio = pos_;
        bool leido = true;
        ValorJson v = LeerSimple(c, leido);
        if (!leido || !Entregar(std::move(v))) return true;
        // A value that could not be read leaves the position where it was; reading it again would
        // never end, so the array ends here with that value's error already logged.
        return !pila_.back().esObjeto && pos_ == inicio && pos_ < n_;
    }

    // Blanks, parentheses and comments, with the three flags of the original's scanner.
    [[gnu::always_inline]] void SaltarBlancos() {
        // Most calls find a value or a sign at the position, or after one space.
        if (pos_ < n_ && s_[pos_] == u' ') ++pos_;
        if (pos_ < n_ && ((s_[pos_] > u'*' && s_[pos_] != u'/') || s_[pos_] == u'"' || s_[pos_] == u'\'')) return;
        SaltarMasBlancos();
    }
    [[gnu::noinline]] void SaltarMasBlancos() {
        bool pendiente = false, dentro = false, bloque = false;
        for (; pos_ < n_; ++pos_) {
            switch (s_[pos_]) {
                case u'\r':
                case u'\n':
                    if (!bloque) pendiente = dentro = false;
                    break;
                case u'\t':
                case u' ':
                case u'(':
                case u')':
                    break;
                case u'/':
                    if (!bloque) {
                        if (pendiente) {
                            dentro = true;
                            pendiente = false;
                        } else {
                            pendiente = true;
                            dentro = false;
                            bloque = false;
                        }
                    } else if (pendiente) {
                        pendiente = dentro = bloque = false;
                    }
                    break;
                case u'*':
                    if (pendiente) {
                        pendiente = false;
                        dentro = bloque = true;
                    } else {
                        pendiente = true;
                    }
                    break;
                default:
                    if (!dentro) return;
            }
        }
    }

    static bool ComunEnClave(char16_t c) {
        return c != u'"' && c != u'\'' && c != u':' && c != u'\r' && c != u'\n' && c != u'\t' && c != u' ';
    }

    QString LeerClave() {
        SaltarBlancos();
        bool dobles = false, simples = false;
        QString clave;
        for (;;) {
            if (pos_ >= n_) return clave;
            const char16_t c = s_[pos_];
            if (c == u'"' || c == u'\'') {
                bool& abiertas = c == u'"' ? dobles : simples;
                ++pos_;
                if (!abiertas) {
                    abiertas = true;
                    continue;
                }
                SaltarBlancos();
                if (Actual() != u':') {
                    Anotar(QStringLiteral("Invalid Key at position ") + Posicion() + QStringLiteral(" : ") + clave);
                    return clave;
                }
                abiertas = false;
            } else if (c == u':') {
                ++pos_;
                if (!dobles && !simples) return clave;
                clave += QLatin1Char(':');
            } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
                ++pos_;
            } else {
                const qsizetype inicio = pos_;
                qsizetype fin = pos_;
                while (fin < n_ && ComunEnClave(s_[fin])) ++fin;
                pos_ = fin;
                if (clave.isEmpty()) clave = Comun(claves_, inicio, pos_ - inicio);
                else clave.append(Pieza(inicio, pos_ - inicio));
            }
        }
    }

    // The same keys, and the same short values (codes, names of places), come back in every
    // record of a document: they share one text instead of one allocation each.
    template <size_t Casillas>
    QString Comun(std::array<QString, Casillas>& guardadas, qsizetype inicio, qsizetype largo) {
        if (largo > 32) return EnZona(s_ + inicio, largo);
        const Unidad* pieza = s_ + inicio;
        uint32_t h = 2166136261u;
        for (qsizetype i = 0; i < largo; ++i) h = (h ^ char16_t(pieza[i])) * 16777619u;
        QString& guardada = guardadas[h & (Casillas - 1)];
        if (!Iguales(guardada, pieza, largo)) guardada = EnZona(pieza, largo);
        return guardada;
    }

    // A text of the document, copied into its zone; the tree frees it with the rest.
    template <typename Caracter>
    QString EnZona(const Caracter* desde, qsizetype largo) {
        static constexpr char16_t Vacio[1] = {};
        if (largo == 0) return QString::fromRawData(reinterpret_cast<const QChar*>(Vacio), 0);
        auto* datos = static_cast<char16_t*>(zona_.get()->Reservar(size_t(largo) * sizeof(char16_t), alignof(char16_t)));
        std::copy(desde, desde + largo, datos);
        return QString::fromRawData(reinterpret_cast<const QChar*>(datos), largo);
    }

    // The same for a key, which lies in the zone already unless it was read in pieces.
    TextoJson EnZona(const QString& clave) {
        if (clave.capacity() == 0) return TextoJson::EnZona(clave);
        return TextoJson::EnZona(EnZona(clave.utf16(), clave.size()));
    }

    // Inline: a library call costs more than comparing a few characters.
    static bool Iguales(const QString& guardada, const Unidad* pieza, qsizetype largo) {
        if (guardada.size() != largo) return false;
        const char16_t* a = reinterpret_cast<const char16_t*>(guardada.constData());
        for (qsizetype i = 0; i < largo; ++i)
            if (a[i] != char16_t(pieza[i])) return false;
        return true;
    }

    QString LeerTexto() {
        SaltarBlancos();
        const char16_t comilla = s_[pos_++];
        const qsizetype inicio = pos_;
        pos_ = HastaComillaOBarra(s_, pos_, n_, comilla);
        if (pos_ >= n_ || s_[pos_] == comilla) {
            QString texto = Comun(textos_, inicio, pos_ - inicio);
            if (pos_ < n_) ++pos_;
            return texto;
        }
        // Escapes: the text is collected in the builder, which keeps its room from one text to the next.
        texto_con_escapes_.Remove(0, texto_con_escapes_.Length());
        Anexar(texto_con_escapes_, inicio, pos_ - inicio);
        while (pos_ < n_) {
            const char16_t c = s_[pos_];
            if (c == comilla) {
                ++pos_;
                break;
            }
            if (c != u'\\') {
                const qsizetype desde = pos_;
                pos_ = HastaComillaOBarra(s_, pos_, n_, comilla);
                Anexar(texto_con_escapes_, desde, pos_ - desde);
                continue;
            }
            if (++pos_ >= n_) break;
            const char16_t e = s_[pos_];
            char16_t agregado = 0;
            switch (e) {
                case u'"': case u'\\': case u'/': case u'\'': agregado = e; break;
                case u'b': agregado = 8; break;
                case u'f': agregado = 12; break;
                case u'n': agregado = 10; break;
                case u'r': agregado = 13; break;
                case u't': agregado = 9; break;
                case u'u': {
                    uint32_t codigo = 0;
                    for (qsizetype i = pos_ + 1; i < pos_ + 5 && i < n_; ++i) {
                        const char16_t h = s_[i];
                        int cifra;
                        if (h >= u'0' && h <= u'9') cifra = h - u'0';
                        else if (h >= u'a' && h <= u'f') cifra = h - u'a' + 10;
                        else if (h >= u'A' && h <= u'F') cifra = h - u'A' + 10;
                        else break;
                        codigo = codigo * 16 + uint32_t(cifra);
                    }
                    const char16_t unidad = char16_t(codigo);
                    texto_con_escapes_.Append(QStringView(&unidad, 1));
                    pos_ = std::min(pos_ + 5, n_);
                    continue;
                }
                default:
                    // Any other character after a backslash is read again as an ordinary one.
                    continue;
            }
            texto_con_escapes_.Append(QStringView(&agregado, 1));
            ++pos_;
        }
        const QStringView escrito = texto_con_escapes_.Bufer().first(texto_con_escapes_.Length());
        return EnZona(escrito.utf16(), escrito.size());
    }

    // A plain number of up to 18 digits, with or without a decimal point, needs none of the
    // decimal reader's rounding or bounds; it reads to the same mantissa, scale and sign.
    std::optional<Decimal> Corto(qsizetype desde, qsizetype hasta) const {
        bool negativo = false;
        if (desde < hasta && (s_[desde] == u'-' || s_[desde] == u'+')) negativo = s_[desde++] == u'-';
        // Eighteen digits and a point at the most.
        if (hasta - desde > 19) return std::nullopt;
        uint64_t mantisa = 0;
        int cifras = 0;
        qsizetype punto = -1;
        for (qsizetype i = desde; i < hasta; ++i) {
            const char16_t c = s_[i];
            if (c >= u'0' && c <= u'9') {
                if (++cifras > 18) return std::nullopt;
                mantisa = mantisa * 10 + (c - u'0');
            } else if (c == u'.' && punto < 0) {
                punto = i;
            } else {
                return std::nullopt;
            }
        }
        if (cifras == 0) return std::nullopt;
        return Decimal(mantisa, punto < 0 ? 0 : int(hasta - punto - 1), negativo, plataforma::ReglasDecimal::Json);
    }

    static bool EnNumero(Unidad c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
    }

    ValorJson LeerNumero() {
        SaltarBlancos();
        const qsizetype inicio = pos_;
        while (pos_ < n_ && EnNumero(s_[pos_])) ++pos_;
        if (pos_ >= n_) return ValorJson();
        if (const auto corto = Corto(inicio, pos_)) return *corto;
        const qsizetype largo = pos_ - inicio;
        if constexpr (sizeof(Unidad) == 1) {
            // Long decimals are common (amounts of 28 digits); they are widened on the stack.
            std::array<char16_t, 64> ancho;
            if (largo > qsizetype(ancho.size())) return Decimal::DesdeTexto(Pieza(inicio, largo));
            std::copy(s_ + inicio, s_ + pos_, ancho.begin());
            return Decimal::DesdeTexto(QStringView(ancho.data(), largo));
        } else {
            return Decimal::DesdeTexto(QStringView(s_ + inicio, largo));
        }
    }

    bool Sigue(QStringView palabra) const {
        if (n_ - pos_ < palabra.size()) return false;
        for (qsizetype i = 0; i < palabra.size(); ++i)
            if (char16_t(s_[pos_ + i]) != palabra[i].unicode()) return false;
        return true;
    }

    ValorJson LeerBooleano() {
        SaltarBlancos();
        if (Sigue(u"true")) {
            pos_ += 4;
            return true;
        }
        if (Sigue(u"false")) {
            pos_ += 5;
            return false;
        }
        Anotar(QStringLiteral("Invalid Boolean at position ") + Posicion() + QStringLiteral(" : ") + Extracto());
        return false;
    }

    ValorJson LeerNulo() {
        SaltarBlancos();
        if (Sigue(u"null")) {
            pos_ += 4;
            return Nulo{};
        }
        Anotar(QStringLiteral("Invalid null value at position ") + Posicion() + QStringLiteral(" : ") + Extracto());
        return ValorJson();
    }

    const Unidad* s_;
    qsizetype n_;
    qsizetype pos_ = 0;
    DuenoZona zona_ = DuenoZona::Nueva();
    std::vector<Marco>& pila_;
    std::vector<MiembroJson>& miembros_;
    std::vector<ValorJson>& elementos_;
    ValorJson resultado_;
    cStringBuilder& texto_con_escapes_;
    std::array<QString, 256>& claves_;
    std::array<QString, 1024>& textos_;
};

template <typename Unidad>
ValorJson Decodificar(const Unidad* texto, qsizetype largo) {
    ParserErrors.clear();
    thread_local Trabajo trabajo;
    // An exception other than the platform's (no memory) may have left the stacks half full.
    trabajo.Vaciar();
    Lector<Unidad> lector(texto, largo, trabajo);
    ValorJson arbol = lector.Leer();
    lector.CerrarZona();
    trabajo.Vaciar();
    return arbol;
}

}  // namespace

ValorJson JsonDecode(QStringView texto) { return Decodificar(texto.utf16(), texto.size()); }

ValorJson JsonDecode(QByteArrayView utf8) {
    if (EsAscii(utf8.data(), utf8.size())) return Decodificar(utf8.data(), utf8.size());
    // Elsewhere positions count UTF-16 units, as the error log does.
    return JsonDecode(QString::fromUtf8(utf8));
}

QString JsonErrorText() { return ParserErrors; }

}  // namespace json
