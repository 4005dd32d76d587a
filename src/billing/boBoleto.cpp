/*
 * Lays out a bank collection slip as four report bands of named items and fills them from a
 * TboTitulo. The TBoleto constructor has MontarEntrega and MontarFicha place the items through
 * Montador, then indexes them by lower-cased name. Preenchedor later writes by those same names,
 * so layout and filler share one naming scheme: a base name plus the section's suffix. A name the
 * layout did not create makes the filler throw, which is why items found in some models only are
 * guarded by model tests or Tem. Within a fill, the working texts come first, then the sections,
 * then the bar code.
 */
#include "billing/boBoleto.h"

#include <QPainter>

#include "core/Error.h"
#include "core/Fmt.h"
#include "report/Band.h"
#include "ui/Clock.h"

using namespace Qt::StringLiterals;
using plat::report::Band;
using plat::report::BandKind;
using plat::report::mm;

namespace billing {

namespace {

// ---------------------------------------------------------------------------
// Layout. Positions are in millimetres from the section's top-left corner;
// every section is 190 mm wide.

enum class Secao { Entrega, Recibo, Registro, Compensacao };

// Component names end in the section's suffix: txtNomeBancoEntrega,
// txtNomeBanco, txtNomeBanco2, txtNomeBanco3.
QString Sufixo(Secao ASecao) {
    switch (ASecao) {
        case Secao::Entrega:
            return u"Entrega"_s;
        case Secao::Recibo:
            return {};
        case Secao::Registro:
            return u"2"_s;
        case Secao::Compensacao:
            return u"3"_s;
    }
    return {};
}

QFont Arial(double APontos, bool ANegrito = false) {
    QFont fonte(u"Arial"_s);
    fonte.setPointSizeF(APontos);
    fonte.setBold(ANegrito);
    return fonte;
}

// The height of one line of text of that size.
double AlturaLinha(double APontos) {
    // A point is 1/72 inch and an inch 25.4 mm; the factor 1.2 adds the space between lines. Text
    // of 8 pt gives 8 * 25.4 / 72 * 1.2 = 3.39 mm, which is why stacked 8 pt lines are set 3.4 mm
    // apart.
    return APontos * 25.4 / 72.0 * 1.2;
}

// The logo images of the general layout, one per bank that has a logo. HSBC's
// are the layout's default images and keep their own names.
struct LogoGeral {
    // Key given to TBoleto::Logo, and the one CaixaBanco compares with BancoComLogo::chave to find
    // the image's name.
    const char16_t* chave;
    const char16_t* nome;  // "img" + this + the section's suffix
    // False where the delivery receipt gets no image for this logo. The bank's delivery entry in
    // kBancosComLogo must then be one without a logo, or CaixaBanco would ask for an image that
    // does not exist and throw.
    bool naEntrega;
};

// These images share one rectangle in the header, so at most one may keep its picture once the
// slip is filled; CaixaBanco blanks them before it sets one.
constexpr LogoGeral kLogosGerais[] = {
    {u"real", u"Real", true},
    {u"itau", u"Itau", true},
    {u"santander", u"Santander", true},
    {u"sicredi", u"Sicredi", true},
    {u"sicoob", u"Sicoob", true},
    {u"abc", u"ABC", true},
    {u"original", u"Original", true},
    {u"daycoval", u"Daycoval", false},
    {u"fibra", u"Fibra", false},
    {u"pine", u"Pine", true},
    {u"voiter", u"Voiter", true},
    {u"industrial", u"Industrial", true},
    {u"qi", u"QI", true},
    {u"uy3", u"UY3", true},
    {u"finaxis", u"Finaxis", true},
};

// The compensation slip's image is "imgNomeBanco03", with a zero that Sufixo does not give; the
// other sections use the plain suffix. Layout and filler both take the name from here so that they
// agree.
QString NomeLogoHsbc(Secao ASecao) {
    return ASecao == Secao::Compensacao ? u"imgNomeBanco03"_s : u"imgNomeBanco"_s + Sufixo(ASecao);
}

// The section mark goes before the bank's name on the delivery receipt and after it elsewhere:
// imgNomeBancoEntregaBanestes, then imgNomeBancoBanestes1, 2 and 3. The payer's receipt needs its
// own "1" because its usual suffix is empty.
QString NomeLogoBanestes(Secao ASecao) {
    return ASecao == Secao::Entrega
               ? u"imgNomeBancoEntregaBanestes"_s
               : u"imgNomeBancoBanestes"_s + (ASecao == Secao::Recibo ? u"1"_s : Sufixo(ASecao));
}

// Adds items to one band, taking millimetres and converting them with mm(). It keeps a reference
// to the band, so the band must outlive it.
class Montador {
  public:
    explicit Montador(Band& ABand) : FBand(ABand) {}

    // Rotulo and Valor both end here. The caller gives no height, since it follows from the font
    // size; a caller that needs several lines uses Memo instead.
    plat::report::Label& Texto(const QString& ANome, double x, double y, double w, double APontos,
                               const QString& ATexto = {},
                               Qt::Alignment AAlinhamento = Qt::AlignLeft, bool ANegrito = false) {
        plat::report::Label& l =
            FBand.addLabel(ANome, QRectF(mm(x), mm(y), mm(w), mm(AlturaLinha(APontos))), ATexto);
        l.font = Arial(APontos, ANegrito);
        l.alignment = AAlinhamento;
        l.autoSize = false;
        return l;
    }
    // A box's caption at its top-left corner.
    plat::report::Label& Rotulo(const QString& ANome, double x, double y, double w,
                                const QString& ATexto) {
        // The text is inset 0.6 mm on both sides, hence the 1.2 mm taken off the width: a box 50
        // mm wide leaves 48.8 mm of text.
        return Texto(ANome, x + 0.6, y + 0.2, w - 1.2, 6, ATexto);
    }
    // A box's value under its caption.
    plat::report::Label& Valor(const QString& ANome, double x, double y, double w, double APontos,
                               Qt::Alignment AAlinhamento = Qt::AlignLeft, bool ANegrito = false) {
        // Starts 2.5 mm below the box's top to leave room for the 6 pt caption. A 9 pt value is
        // 3.81 mm high and so ends at 6.31 mm, inside the 6.5 mm rows of MontarFicha; a larger
        // size would run over the line below.
        return Texto(ANome, x + 0.6, y + 2.5, w - 1.2, APontos, {}, AAlinhamento, ANegrito);
    }
    // A caption and its value.
    void Caixa(const QString& ARotulo, const QString& ACaption, const QString& AValor, double x,
               double y, double w, double APontos = 8, Qt::Alignment AAlinhamento = Qt::AlignLeft,
               bool ANegrito = false) {
        // Only the two texts are made here. The box's borders are drawn apart with H and V,
        // because neighbouring boxes share them.
        Rotulo(ARotulo, x, y, w, ACaption);
        Valor(AValor, x, y, w, APontos, AAlinhamento, ANegrito);
    }
    // Unlike Texto, it takes an explicit height, since the number of lines is known only when the
    // slip is filled.
    plat::report::Memo& Memo(const QString& ANome, double x, double y, double w, double h,
                             double APontos, Qt::Alignment AAlinhamento) {
        auto& m = FBand.add<plat::report::Memo>(ANome, QRectF(mm(x), mm(y), mm(w), mm(h)));
        m.font = Arial(APontos);
        m.alignment = AAlinhamento;
        return m;
    }
    // The picture is loaded at layout time, so a new slip carries every logo it has room for until
    // CaixaBanco picks among them.
    plat::report::Image& Imagem(const QString& ANome, const QString& AChave, double x, double y,
                                double w, double h) {
        auto& i = FBand.add<plat::report::Image>(ANome, QRectF(mm(x), mm(y), mm(w), mm(h)));
        i.picture = TBoleto::Logo(AChave);
        i.stretch = true;
        i.keepAspect = true;
        return i;
    }
    // Lines get an empty name, which keeps them out of the index Registrar builds; the filler
    // cannot reach them.
    void H(double y, double x0 = 0, double x1 = 190, Qt::PenStyle AEstilo = Qt::SolidLine) {
        auto& l = FBand.add<plat::report::Line>(QString(), QRectF(mm(x0), mm(y), mm(x1 - x0), 0));
        l.pen = QPen(Qt::black, 0.8, AEstilo);
    }
    void V(double x, double y0, double y1) {
        auto& l = FBand.add<plat::report::Line>(QString(), QRectF(mm(x), mm(y0), 0, mm(y1 - y0)));
        l.orientation = Qt::Vertical;
        l.pen = QPen(Qt::black, 0.8);
    }

    // MontarFicha adds the bar code's Painting straight through this member, since no helper above
    // makes that kind of item.
    Band& FBand;
};

// The header row: bank box, bank-code box and the section's heading.
void MontarCabecalho(Montador& m, TModeloBoleto AModelo, Secao ASecao) {
    const QString s = Sufixo(ASecao);
    const bool entrega = ASecao == Secao::Entrega;
    // Kept as a lambda because the order in which items are added decides what lies in front, and
    // each model needs the name at a different point, or not at all.
    const auto nomeBanco = [&] {
        m.Texto(u"txtNomeBanco"_s + s, 0.5, 2.5, 34, entrega ? 9 : 10, {}, Qt::AlignLeft, true);
    };
    switch (AModelo) {
        case TModeloBoleto::Geral:
            // The delivery receipt's HSBC logo lies behind the name; every
            // other logo in front of it.
            if (entrega)
                m.Imagem(NomeLogoHsbc(ASecao), u"hsbc"_s, 0, 0.4, 35, 8.2);
            nomeBanco();
            if (!entrega)
                m.Imagem(NomeLogoHsbc(ASecao), u"hsbc"_s, 0, 0.4, 35, 8.2);
            // On the delivery receipt the logos with naEntrega false are left out. CaixaBanco
            // repeats this same test when it blanks the images, and the two must stay alike.
            for (const LogoGeral& l : kLogosGerais)
                if (!entrega || l.naEntrega)
                    m.Imagem(u"img"_s + QString::fromUtf16(l.nome) + s, QString::fromUtf16(l.chave),
                             0, 0.4, 35, 8.2);
            break;
        // This model has no txtNomeBanco item. CaixaBanco therefore returns before it writes the
        // name, and LocalPagamento reads the name only for the models under RegrasGerais.
        case TModeloBoleto::Banco021:
            m.Imagem(NomeLogoBanestes(ASecao), u"banestes"_s, 0, 0.4, 35, 8.2);
            break;
        case TModeloBoleto::SemRegistro:
            nomeBanco();
            m.Imagem(NomeLogoHsbc(ASecao), u"hsbc"_s, 0, 0.4, 35, 8.2);
            m.Imagem(u"imgReal"_s + s, u"real"_s, 0, 0.4, 35, 8.2);
            break;
        // The image name takes the plain suffix here, so the compensation slip has imgNomeBanco3
        // and not the imgNomeBanco03 of NomeLogoHsbc. CaixaBanco builds it the same way for this
        // model.
        case TModeloBoleto::Banco104:
            m.Imagem(u"imgNomeBanco"_s + s, u"caixa"_s, 0, 0.2, 36, 8.5);
            nomeBanco();
            if (ASecao == Secao::Recibo)
                m.Imagem(u"imgNomeBancox3"_s, u"caixa"_s, 0, -30, 36, 8.5).enabled = false;
            break;
    }
    m.V(35, 1, 9);
    m.V(55, 1, 9);
    // The "000-0" holds the place until CodigoBanco writes the bank's code and digit.
    m.Texto(u"txtCodigoBanco"_s + s, 35, entrega ? 2.0 : 1.5, 20, entrega ? 16 : 18, u"000-0"_s,
            Qt::AlignHCenter, true);
    const bool semRegistro = AModelo == TModeloBoleto::SemRegistro;
    switch (ASecao) {
        case Secao::Entrega:
            m.Texto(u"lblComprovanteEntrega"_s, 55, 3.5, 135, 11, u"Comprovante de Entrega"_s,
                    Qt::AlignRight);
            break;
        case Secao::Recibo:
            if (semRegistro) {
                m.Texto(u"lblCobrancaNaoRegistrada"_s, 57, 3.2, 90, 12,
                        u"CNR - COBRANÇA NÃO REGISTRADA"_s);
                m.Texto(u"lblReciboSacado"_s, 140, 3.2, 50, 12, u"Recibo do Sacado"_s,
                        Qt::AlignRight);
            } else if (AModelo == TModeloBoleto::Banco104) {
                m.Texto(u"lblReciboSacado"_s, 156.9, 0.2, 33.1, 9, u"Recibo do Pagador"_s,
                        Qt::AlignRight);
                // Exists in this model alone; Preencher writes it under the same condition, right
                // after the compensation slip's line.
                m.Texto(u"txtLinhaDigitavel4"_s, 59.3, 4.0, 127.3, 12, {}, Qt::AlignHCenter);
            } else {
                m.Texto(u"lblReciboPagador"_s, 55, 0.2, 135, 10, u"Recibo do Pagador"_s,
                        Qt::AlignRight);
                // Occupies the same rectangle as txtLinhaDigitavel below. Ficha enables one of the
                // two, together with or without lblReciboPagador above them, so they do not print
                // over each other.
                m.Texto(u"lblReciboSacado"_s, 55, 4.2, 135, 11, u"Recibo do Pagador"_s,
                        Qt::AlignRight);
                m.Texto(u"txtLinhaDigitavel"_s, 55, 4.2, 135, 11, {}, Qt::AlignRight);
            }
            break;
        case Secao::Registro:
            m.Texto(u"lblFichaCaixa"_s, 55, 3.2, 135, 12, u"Ficha de Registro"_s, Qt::AlignRight);
            break;
        case Secao::Compensacao:
            m.Texto(u"txtLinhaDigitavel3"_s, 55, 3.2, 135, 12, {}, Qt::AlignHCenter);
            break;
    }
    // The header ends at 9 mm, where the first row of both MontarEntrega and MontarFicha begins.
    m.H(9);
}

void MontarEntrega(Montador& m, TModeloBoleto AModelo) {
    // The older model says Cedente and Sacado where the others say Beneficiário and Pagador; the
    // item names are the same in both, so the filler need not care.
    const bool antigo = AModelo == TModeloBoleto::SemRegistro;
    MontarCabecalho(m, AModelo, Secao::Entrega);
    m.Caixa(u"lblNomeCedenteEntrega"_s, antigo ? u"Cedente"_s : u"Beneficiário"_s,
            u"txtNomeCedenteEntrega"_s, 0, 9, 95, 7);
    m.Caixa(u"lblAgenciaCodigoCedenteEntrega"_s,
            antigo ? u"Agência/Código Cedente"_s : u"Agência/Código Beneficiário"_s,
            u"txtAgenciaCodigoCedenteEntrega"_s, 95, 9, 35, 7);
    m.V(95, 9, 16);
    m.V(130, 9, 38);
    m.Rotulo(u"lblMotivosEntrega"_s, 130, 9, 60,
             u"Motivos de não entrega(para uso da empresa entregadora)"_s);
    static const char16_t* const motivos[] = {u"(  ) Mudou-se",
                                              u"(  ) Ausente",
                                              u"(  ) Não existe n. indicado",
                                              u"(  ) Recusado",
                                              u"(  ) Não Procurado",
                                              u"(  ) Falecido",
                                              u"(  ) Desconhecido",
                                              u"(  ) Endereço insuficiente",
                                              u"(  ) Outros(anotar no verso)"};
    // Two columns: the first five reasons at x 130.8 and the other four at 160.5, with i % 5 as
    // the row. For i = 6 that is the second column, second row, y = 12 + 3.4 = 15.4. The bound 9
    // must follow the length of the array.
    for (int i = 0; i < 9; ++i)
        m.Texto(u"lblMotivo%1"_s.arg(i + 1), i < 5 ? 130.8 : 160.5, 12 + 3.4 * (i % 5),
                i < 5 ? 29.5 : 29.5, 6, QString::fromUtf16(motivos[i]));
    m.H(16, 0, 130);
    m.Caixa(u"lblSacadoEntrega"_s, antigo ? u"Sacado"_s : u"Pagador"_s, u"txtSacadoNomeEntrega"_s,
            0, 16, 130, 7);
    m.H(23, 0, 130);
    struct Celula {
        const char16_t* rotulo;
        const char16_t* valor;
        double x, w;
    };
    static constexpr Celula linha[] = {
        {u"Nosso Número", u"txtNossoNumeroEntrega", 0, 30},
        {u"Vencimento", u"txtDataVencimentoEntrega", 30, 25},
        {u"N. do Documento", u"txtNumeroDocumentoEntrega", 55, 25},
        {u"Espécie Moeda", u"txtEspecieMoedaEntrega", 80, 20},
        {u"Valor do Documento", u"txtValorDocumentoEntrega", 100, 30},
    };
    for (const Celula& c : linha) {
        const QString valor = QString::fromUtf16(c.valor);
        // The caption's name is the value's with "txt" replaced by "lbl": txtNossoNumeroEntrega
        // gives lblNossoNumeroEntrega. Names in the table must therefore keep a three-letter
        // prefix.
        m.Caixa(u"lbl"_s + valor.mid(3), QString::fromUtf16(c.rotulo), valor, c.x, 23, c.w, 7);
        // The divider is drawn at a box's left edge; the first box starts at 0, the edge of the
        // section, and has none.
        if (c.x > 0)
            m.V(c.x, 23, 30);
    }
    m.H(30);
    // In this row the second field names the caption itself. No value item is created, so these
    // boxes stay empty under their captions and the filler has nothing to write there.
    static constexpr Celula assinaturas[] = {
        {u"Recebi(emos) o bloqueto", u"lblRecebemos", 0, 55},
        {u"Data", u"lblDataRecebimento", 55, 25},
        {u"Assinatura", u"lblAssinatura", 80, 50},
        {u"Data", u"lblDataEntrega", 130, 25},
        {u"Entregador", u"lblEntregador", 155, 35},
    };
    for (const Celula& c : assinaturas) {
        m.Rotulo(QString::fromUtf16(c.valor), c.x, 30, c.w, QString::fromUtf16(c.rotulo));
        if (c.x > 0)
            m.V(c.x, 30, 38);
    }
    m.H(38);
    m.Caixa(u"lblLocalPagamentoEntrega"_s, u"Local de Pagamento"_s, u"txtLocalPagamentoEntrega"_s,
            0, 38, 150, 7);
    m.V(150, 38, 45);
    m.Caixa(u"lblDataProcessamentoEntrega"_s, u"Data Processamento"_s,
            u"txtDataProcessamentoEntrega"_s, 150, 38, 40, 7);
    m.H(45);
    // Lies 2 mm above the end of the 49.5 mm band that AlturasDe gives this section.
    m.H(47.5, 0, 190, Qt::DotLine);
}

// Payer's receipt, registration slip and compensation slip: one box grid.
void MontarFicha(Montador& m, TModeloBoleto AModelo, Secao ASecao, double AAltura) {
    // Rows are placed from y3 to y7, each derived from the one above, so a change to one row's
    // height moves the rest down. Without the extra address lines they fall at 23, 29.5, 36, 67
    // and 79 mm. AAltura is used just for the dotted line at the foot.
    const QString s = Sufixo(ASecao);
    const bool antigo = AModelo == TModeloBoleto::SemRegistro;
    const bool caixa = AModelo == TModeloBoleto::Banco104;
    const bool banestes = AModelo == TModeloBoleto::Banco021;
    const bool recibo = ASecao == Secao::Recibo;
    // The older layout's payer's receipt has two payee address lines more.
    const double e = antigo && recibo ? 5.6 : 0;
    MontarCabecalho(m, AModelo, ASecao);

    // Row 1: payment place and due date.
    QString localPagamento = u"Local de Pagamento"_s;
    // LocalPagamento writes no caption for this model, so the one set here is the one that prints.
    if (banestes)
        localPagamento =
            u"Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"_s;
    m.Caixa(u"lblLocalPagamento"_s + s, localPagamento, u"txtLocalPagamento"_s + s, 0, 9, 140);
    // The 50 mm due-date box is split into two of 25 mm to make room for the instalment.
    // txtParcela exists only in this model, and Ficha writes it under the same test.
    if (antigo) {
        m.Caixa(u"lblParcela"_s + s, u"Parcela"_s, u"txtParcela"_s + s, 140, 9, 25, 9,
                Qt::AlignHCenter, true);
        m.V(165, 9, 16);
        m.Caixa(u"lblVencimento"_s + s, u"Vencimento"_s, u"txtDataVencimento"_s + s, 165, 9, 25, 9,
                Qt::AlignHCenter, true);
    } else {
        m.Caixa(u"lblVencimento"_s + s, u"Vencimento"_s, u"txtDataVencimento"_s + s, 140, 9, 50, 9,
                Qt::AlignRight, true);
    }
    m.H(16);

    // Row 2: payee and agency/code.
    m.Rotulo(u"lblNomeCedente"_s + s, 0, 16, 30, antigo ? u"Cedente"_s : u"Beneficiário"_s);
    if (antigo) {
        m.Texto(u"txtNomeCedente"_s + s, 0.6, 18.6, 138.8, 8);
        // The two address lines and the bank-use box fill the 5.6 mm that e adds: the box runs
        // from 21.8 to 23 + 5.6 = 28.6 mm. The other sections of this model have none of these
        // items, so EnderecoCedente writes them for the receipt alone.
        if (recibo) {
            m.Texto(u"txtCedenteRuaNumeroComplementoBairro"_s, 0.6, 22.0, 94, 8);
            m.Texto(u"txtCedenteCEPEstado"_s, 0.6, 25.4, 94, 8);
            m.H(21.8, 96, 140);
            m.V(96, 21.8, 23 + e);
            m.Rotulo(u"lblParaUsoDoBanco"_s, 96, 21.8, 44, u"Para Uso do Banco"_s);
        }
    } else {
        // The name stands beside the caption; without an address line it
        // moves under it (see the filler).
        m.Texto(u"txtNomeCedente"_s + s, 13, 16.2, 126.4, 8);
        m.Texto(u"txtEnderecoCedente"_s + s, 0.6, 19.9, 138.8, 5);
    }
    QString agencia = u"Agência/Código Beneficiário"_s;
    if (antigo)
        agencia = u"Agência/Código Cedente"_s;
    else if (recibo)
        agencia = u"Agência/Código Beneficiario"_s;
    m.Caixa(u"lblAgenciaCodigoCedente"_s + s, agencia, u"txtAgenciaCodigoCedente"_s + s, 140, 16,
            50, 8, Qt::AlignRight);
    m.H(23 + e);

    // Row 3: document date, number, species, acceptance, processing date,
    // nosso número.
    const double y3 = 23 + e;
    // Column starts are kept in variables and widths computed as the next start less this one, so
    // boxes always meet: the document number gets 70 - 33.9 = 36.1 mm, or 70 - 29.9 = 40.1 mm in
    // the Banco104 model.
    const double numeroX = caixa ? 29.9 : 33.9;
    m.Rotulo(u"lblDataDocumento"_s + s, 0, y3, numeroX,
             antigo ? u"Data de Emissão"_s : u"Data do Documento"_s);
    // Not made through Caixa, because the centred text is given a width of its own instead of the
    // box's width less the inset.
    m.Texto(u"txtDataDocumento"_s + s, 0.6, y3 + 2.5, caixa ? 26.5 : 31.0, 8, {}, Qt::AlignHCenter);
    m.Caixa(u"lblNumeroDocumento"_s + s, u"Número do Documento"_s, u"txtNumeroDocumento"_s + s,
            numeroX, y3, 70 - numeroX, 8, Qt::AlignHCenter);
    m.Caixa(u"lblEspecieDocumento"_s + s, u"Espécie Doc."_s, u"txtEspecieDocumento"_s + s, 70, y3,
            18, 8, Qt::AlignHCenter);
    m.Caixa(u"lblAceite"_s + s, u"Aceite"_s, u"txtAceite"_s + s, 88, y3, 12, 8, Qt::AlignHCenter);
    m.Caixa(u"lblDataProcessamento"_s + s, u"Data do Processamento"_s,
            u"txtDataProcessamento"_s + s, 100, y3, 40, 8, Qt::AlignHCenter);
    m.Caixa(u"lblNossoNumero"_s + s, u"Nosso Número"_s, u"txtNossoNumero"_s + s, 140, y3, 50, 8,
            Qt::AlignRight);
    for (double x : {numeroX, 70.0, 88.0, 100.0})
        m.V(x, y3, y3 + 6.5);
    const double y4 = y3 + 6.5;
    m.H(y4);

    // Row 4: bank use, CIP, carteira, currency, quantity, value, document value.
    const double carteiraX = caixa ? 29.9 : 33.9;
    const double moedaX = caixa ? 45.5 : 47.4;
    const double quantidadeX = caixa ? 60.1 : 61.2;
    // The CIP box is cut out of the bank-use box: 20 mm stay for bank use and 33.9 - 20 = 13.9 mm
    // go to CIP. The two models without it have no txtCIP item, which is why Ficha asks Tem before
    // writing it.
    const bool cip = !antigo && !caixa;
    m.Caixa(u"lblUsoBanco"_s + s, u"Uso do Banco"_s, u"txtUsoBanco"_s + s, 0, y4,
            cip ? 20 : carteiraX, 8, Qt::AlignHCenter);
    if (cip) {
        m.Caixa(u"lblCIP"_s + s, u"CIP"_s, u"txtCIP"_s + s, 20, y4, carteiraX - 20, 8,
                Qt::AlignHCenter);
        m.V(20, y4, y4 + 6.5);
    }
    m.Caixa(u"lblCarteira"_s + s, u"Carteira"_s, u"txtCarteira"_s + s, carteiraX, y4,
            moedaX - carteiraX, 8, Qt::AlignHCenter);
    m.Caixa(u"lblEspecieMoeda"_s + s, caixa ? u"Espécie Moeda"_s : u"Espécie"_s,
            u"txtEspecieMoeda"_s + s, moedaX, y4, quantidadeX - moedaX, 8, Qt::AlignHCenter);
    m.Caixa(u"lblQuantidadeMoeda"_s + s, caixa ? u"Quantidade Moeda "_s : u"Quantidade"_s,
            u"txtQuantidadeMoeda"_s + s, quantidadeX, y4, 100 - quantidadeX);
    m.Caixa(u"lblValorMoeda"_s + s, caixa ? u"xValor"_s : u"Valor"_s, u"txtValorMoeda"_s + s, 100,
            y4, 40);
    m.Caixa(u"lblValorDocumento"_s + s, u"(=) Valor do Documento"_s, u"txtValorDocumento"_s + s,
            140, y4, 50, 9, Qt::AlignRight, true);
    for (double x : {carteiraX, moedaX, quantidadeX, 100.0})
        m.V(x, y4, y4 + 6.5);
    const double y5 = y4 + 6.5;
    m.H(y5);

    // Row 5: instructions and the money column.
    m.Rotulo(
        u"lblInstrucoes"_s + s, 0, y5, 140,
        caixa
            ? u"Instruções"_s
            : u"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"_s);
    // The block between y5 and y6 is 31 mm. The memo starts at 2.6 and with 27.8 mm ends at 30.4.
    // The Banco021 model shortens it to 25.4 so that the key line fits below: it starts at 28.1
    // and, at 6 pt, ends at 30.64.
    const double alturaInstrucoes = banestes ? 25.4 : 27.8;
    const bool justificado = !caixa && ASecao != Secao::Registro;
    m.Memo(u"txtInstrucoes"_s + s, 0.6, y5 + 2.6, 138.8, alturaInstrucoes, caixa ? 6 : 7,
           justificado ? Qt::AlignJustify : Qt::AlignLeft);
    // The receipt's key is named txtChaveASBACE1, not with the usual empty suffix; Ficha repeats
    // that rule when it writes the key.
    if (banestes)
        m.Texto(u"txtChaveASBACE"_s + (recibo ? u"1"_s : s), 0.6, y5 + 2.6 + alturaInstrucoes + 0.1,
                138.8, 6, {}, Qt::AlignLeft, true);
    struct Celula {
        const char16_t* rotulo;
        const char16_t* legenda;
        // Caption used by the Banco104 model in place of legenda; the item names stay the same for
        // every model.
        const char16_t* legenda104;
        const char16_t* valor;
    };
    static constexpr Celula dinheiro[] = {
        {u"lblDescontoAbatimento", u"(-) Desconto/Abatimento", u"(-) Desconto",
         u"txtValorDescontoAbatimento"},
        {u"lblOutrasDeducoes", u"(-) Outras Deduções", u"(-) Outras Deduções/Abatimentos",
         u"txtValorDescontoAbatimentoB"},
        {u"lblMoraMulta", u"(+) Mora/Multa", u"(+) Mora/Multa/Juros", u"txtValorMoraMulta"},
        {u"lblOutrosAcrescimos", u"(+) Outros Acréscimos", u"(+) Outros Acréscimos",
         u"txtValorMoraMultaB"},
        {u"lblValorCobrado", u"(=) Valor Cobrado", u"(=) Valor Cobrado", u"txtValorCobrado"},
    };
    // Five boxes of 6.2 mm make the 31 mm that y6 adds to y5, so a box added or resized here must
    // change that sum too. No line is drawn for i = 0, since the row's own line at y5 already tops
    // it.
    for (int i = 0; i < 5; ++i) {
        const Celula& c = dinheiro[i];
        const double y = y5 + 6.2 * i;
        m.Caixa(QString::fromUtf16(c.rotulo) + s,
                QString::fromUtf16(caixa ? c.legenda104 : c.legenda),
                QString::fromUtf16(c.valor) + s, 140, y, 50, 8, Qt::AlignRight);
        if (i > 0)
            m.H(y, 140, 190);
    }
    const double y6 = y5 + 31;
    m.H(y6);

    // Row 6: payer, registration number and write-off code.
    m.Rotulo(u"lblSacado"_s + s, 0, y6, 12, antigo ? u"Sacado"_s : u"Pagador"_s);
    m.Texto(u"txtSacadoNome"_s + s, 12, y6 + 0.3, 127, 8);
    m.Texto(u"txtSacadoRuaNumeroComplemento"_s + s, 12, y6 + 3.7, 127, 8);
    m.Texto(u"txtSacadoCEPBairroCidadeEstado"_s + s, 12, y6 + 7.1, 127, 8);
    m.Caixa(u"lblSacadoCPFCGC"_s + s, antigo ? u"CPF/CNPJ do Sacado"_s : u"CPF/CNPJ do Pagador"_s,
            u"txtSacadoCPFCGC"_s + s, 140, y6, 50);
    m.Caixa(u"lblCodigoBaixa"_s + s, u"Código de Baixa"_s, u"txtCodigoBaixa"_s + s, 140, y6 + 6,
            50);
    const double y7 = y6 + 12;
    // One line from the header to the end of row 6 serves as the left border of the right-hand
    // column in every row, which is why the dividers of the rows above leave out x = 140.
    m.V(140, 9, y7);
    m.H(y7);

    // Row 7: guarantor; then the foot.
    double pe = y7;
    // The registration slip has no guarantor items, so Ficha must not call Avalista for it; its
    // foot then starts directly at y7.
    if (ASecao != Secao::Registro) {
        m.Rotulo(u"lblSacadoAvalista"_s + s, 0, y7, 22, u"Sacador / Avalista "_s);
        m.Texto(u"txtSacadoAvalistaNome"_s + s, 22, y7 + 0.6, 117, 6, {}, Qt::AlignLeft, true);
        m.Texto(u"txtSacadoAvalistaCPFCGC"_s + s, 140.6, y7 + 0.6, 49, 6, {}, Qt::AlignLeft, true);
        pe = y7 + 4;
        m.H(pe);
    }
    switch (ASecao) {
        case Secao::Recibo:
            m.Texto(u"lblCheque1"_s, 0.6, pe + 0.5, 130, 6,
                    u"Recebimento através do cheque núm.                             do banco"_s);
            m.Texto(u"lblCheque2"_s, 0.6, pe + 2.9, 130, 6,
                    u"Esta quitação só terá validade após o pagamento do cheque pelo"_s);
            m.Texto(u"lblCheque3"_s, 0.6, pe + 5.3, 130, 6,
                    antigo ? u"banco sacado."_s : u"banco pagador."_s);
            m.Texto(u"lblAutenticacao"_s, 140.6, pe + 0.5, 49, 6, u"Autenticação mecânica"_s);
            // Placed at a fixed 90.8 mm, just under the last cheque line, which in this model
            // starts at 83 + 5.3 = 88.3 and is 2.54 mm high. The receipt's band is taller in this
            // model to hold these lines.
            if (caixa) {
                auto& sac = m.Memo(u"QRMemo1"_s, 11.4, 90.8, 167.5, 9.5, 7, Qt::AlignHCenter);
                sac.lines = {
                    u"SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"_s,
                    u"Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"_s,
                    u"Ouvidoria: 0800 725 7474    www.caixa.gov.br"_s};
            }
            // Measured up from the band's end and not from the last row, so it follows the height
            // chosen in AlturasDe.
            m.H(AAltura - 0.8, 0, 190, Qt::DotLine);
            break;
        case Secao::Registro:
            m.Texto(u"lblAutenticacao2"_s, 140.6, pe + 0.5, 49, 6, u"Autenticação mecânica"_s);
            m.H(AAltura - 1.5, 0, 190, Qt::DotLine);
            break;
        case Secao::Compensacao: {
            m.Texto(u"lblAutenticacao3"_s, 125, pe + 0.6, 65, 6,
                    u"Autenticação mecânica - Ficha de Compensação"_s, Qt::AlignRight);
            // The bars fill the box: 44 digits in interleaved 2 of 5 are 405
            // narrow-bar widths long. The banks ask at least 0.254 mm for the
            // narrow bar and 13 mm of height; the box gives 0.28 mm and 15 mm,
            // which the slip has room for, so a slightly smaller print still
            // reads.
            constexpr double kBarraEstreita = 0.28;
            constexpr double kAlturaBarras = 15.0;
            // The top can be a fixed 83.6 because this section never gets the extra e: its
            // guarantor row ends at 83. The bars end at 98.6, inside a band of at least 100 mm.
            // The width is 405 * 0.28 = 113.4 mm, so even shifted by 5.6 they end at 119, short of
            // the text that starts at 125.
            const QRectF caixaBarras(caixa ? 5.6 : 0, 83.6, 405 * kBarraEstreita, kAlturaBarras);
            // Only the empty box is made here. DesenharCodigoBarras finds it by this name and
            // gives it the function that draws the bars.
            m.FBand.add<plat::report::Painting>(
                u"imgCodigoBarras3"_s, QRectF(mm(caixaBarras.x()), mm(caixaBarras.y()),
                                              mm(caixaBarras.width()), mm(caixaBarras.height())));
            break;
        }
        // MontarEntrega lays out that section; the case is here so that the switch names every
        // value of Secao.
        case Secao::Entrega:
            break;
    }
}

// Band heights in millimetres, one for each section, turned into report units when the bands are
// created.
struct Alturas {
    double entrega, recibo, registro, compensacao;
};

Alturas AlturasDe(TModeloBoleto AModelo) {
    switch (AModelo) {
        case TModeloBoleto::SemRegistro:
            return {49.5, 102.7, 89.7, 100.0};
        case TModeloBoleto::Banco104:
            return {49.5, 103.2, 89.7, 100.5};
        case TModeloBoleto::Geral:
        case TModeloBoleto::Banco021:
            break;
    }
    return {49.5, 97.1, 89.7, 100.0};
}

}  // namespace

// ---------------------------------------------------------------------------
// TBoleto

TBoleto::TBoleto() : TBoleto(TModeloBoleto::Geral) {}

TBoleto::TBoleto(TModeloBoleto AModelo) : Modelo(AModelo) {
    // Side margins of 10 mm and sections of 190 mm make up 210 mm, the width of an A4 sheet.
    margins = QMarginsF(mm(10), mm(5), mm(10), 0);
    // A printer's fit-to-page would shrink the bar code under the banks' minimums.
    printActualSize = true;
    font = Arial(8);
    // Bands must exist before their Montador. The four pointers refer to bands the report holds,
    // and the filler uses two of them to switch sections on and off.
    const Alturas a = AlturasDe(AModelo);
    QRBandComprovanteEntrega =
        &addBand(BandKind::Title, u"QRBandComprovanteEntrega"_s, mm(a.entrega));
    QRSubDetail1 = &addBand(BandKind::SubDetail, u"QRSubDetail1"_s, mm(a.recibo));
    QRFichaRegistro = &addBand(BandKind::SubDetail, u"QRFichaRegistro"_s, mm(a.registro));
    bandDetalhe = &addBand(BandKind::Summary, u"bandDetalhe"_s, mm(a.compensacao));
    Montador entrega(*QRBandComprovanteEntrega);
    MontarEntrega(entrega, AModelo);
    Montador recibo(*QRSubDetail1);
    MontarFicha(recibo, AModelo, Secao::Recibo, a.recibo);
    Montador registro(*QRFichaRegistro);
    MontarFicha(registro, AModelo, Secao::Registro, a.registro);
    Montador compensacao(*bandDetalhe);
    MontarFicha(compensacao, AModelo, Secao::Compensacao, a.compensacao);
    // The optional sections stay off until the filler asks for them.
    QRBandComprovanteEntrega->enabled = false;
    QRFichaRegistro->enabled = false;
    // The handler captures this, so the object must stay at the same address for as long as the
    // band can call it. The older model goes without it and prints the bar code as
    // DesenharCodigoBarras last set it.
    if (AModelo != TModeloBoleto::SemRegistro)
        bandDetalhe->beforePrint = [this](Band& ABand, bool& APrint) {
            bandDetalheBeforePrint(ABand, APrint);
        };
    // Must come after the sections are laid out: an item added later would not be in the index,
    // and Componente would throw for it.
    Registrar();
}

// Builds the index from lower-cased name to item that lookups by name rely on. It holds plain
// pointers, so items must not be removed afterwards. If two items had the same name, ignoring
// case, the later one would replace the earlier and the first could no longer be reached.
void TBoleto::Registrar() {
    for (const auto& band : bands())
        for (const auto& item : band->items())
            if (!item->name().isEmpty())
                FItens.insert(item->name().toLower(), item.get());
}

// The one lookup that does not throw for an absent name. Use it for items that some models lack,
// as Ficha does for txtCIP.
bool TBoleto::Tem(const QString& ANome) const {
    return FItens.contains(ANome.toLower());
}

// A missing name yields a null pointer from the hash, which becomes an error here, so callers
// receive a usable reference. The method is const, yet the item it returns can be changed.
plat::report::Item& TBoleto::Componente(const QString& ANome) const {
    plat::report::Item* item = FItens.value(ANome.toLower());
    if (!item)
        throw plat::Error(u"O boleto não tem o componente %1"_s.arg(ANome));
    return *item;
}

// Covers labels and memos alike through their common base, so fonts can be set without knowing
// which one it is. An image or a line under that name is an error.
plat::report::TextItem& TBoleto::Texto(const QString& ANome) const {
    auto* texto = dynamic_cast<plat::report::TextItem*>(&Componente(ANome));
    if (!texto)
        throw plat::Error(u"O componente %1 do boleto não é um texto"_s.arg(ANome));
    return *texto;
}

plat::report::Image& TBoleto::Imagem(const QString& ANome) const {
    auto* imagem = dynamic_cast<plat::report::Image*>(&Componente(ANome));
    if (!imagem)
        throw plat::Error(u"O componente %1 do boleto não é uma imagem"_s.arg(ANome));
    return *imagem;
}

// A memo's lines are joined with line feeds, the reverse of the split in Escrever, so text written
// and read back is unchanged. A text item of another kind reads as empty.
QString TBoleto::Lido(const QString& ANome) const {
    const plat::report::TextItem& texto = Texto(ANome);
    if (const auto* label = dynamic_cast<const plat::report::Label*>(&texto))
        return label->caption;
    if (const auto* memo = dynamic_cast<const plat::report::Memo*>(&texto))
        return memo->lines.join(u'\n');
    return {};
}

// A label gives a list of one entry, even when its caption is empty, so the result is empty only
// for a memo without lines.
QStringList TBoleto::Linhas(const QString& ANome) const {
    if (const auto* memo = dynamic_cast<const plat::report::Memo*>(&Texto(ANome)))
        return memo->lines;
    return {Lido(ANome)};
}

// Replaces the whole text and leaves the item's visibility alone. A memo is split at line feeds,
// and an empty text leaves it one empty line, not none.
void TBoleto::Escrever(const QString& ANome, const QString& ATexto) {
    plat::report::TextItem& texto = Texto(ANome);
    if (auto* label = dynamic_cast<plat::report::Label*>(&texto))
        label->caption = ATexto;
    else if (auto* memo = dynamic_cast<plat::report::Memo*>(&texto))
        memo->lines = ATexto.split(u'\n');
}

// A memo takes the list as it is, so an entry with a line feed inside stays one entry; a label
// gets the entries joined into one caption.
void TBoleto::EscreverLinhas(const QString& ANome, const QStringList& ALinhas) {
    if (auto* memo = dynamic_cast<plat::report::Memo*>(&Texto(ANome)))
        memo->lines = ALinhas;
    else
        Escrever(ANome, ALinhas.join(u'\n'));
}

// Clears the text as well as switching the item off, so showing it again takes two steps: write
// the text, then set enabled, as EnderecoCedente and Ficha do.
void TBoleto::Esconder(const QString& ANome) {
    Escrever(ANome, {});
    Componente(ANome).enabled = false;
}

// Keeps a copy of the code so that the band's handler can set the painting again at print time. An
// item of another kind under that name is left alone, while a missing one throws from Componente.
void TBoleto::DesenharCodigoBarras(const TboCobCodBar& ACodigo) {
    FCodigoBarras = ACodigo;
    auto* pintura = dynamic_cast<plat::report::Painting*>(&Componente(u"imgCodigoBarras3"_s));
    if (!pintura)
        return;
    // The lambda holds its own copy of the code, because it runs when the page is drawn, after the
    // caller's object may be gone.
    pintura->setPaint(
        [ACodigo](QPainter& APainter, const QRectF& ACaixa) { ACodigo.Desenhar(APainter, ACaixa); },
        ACodigo.Codigo);
}

// An empty code means the slip has not been filled yet; the painting is then left as it is.
void TBoleto::bandDetalheBeforePrint(Band&, bool&) {
    if (!FCodigoBarras.Codigo.isEmpty())
        DesenharCodigoBarras(FCodigoBarras);
}

// Reads each logo from the program's resources once and keeps it for the life of the process,
// shared by every slip. A key without a resource gives a null image, which is kept too, so it is
// not looked up again.
QImage TBoleto::Logo(const QString& AChave) {
    static QHash<QString, QImage> logos;
    auto i = logos.constFind(AChave);
    if (i == logos.constEnd())
        i = logos.insert(AChave, QImage(u":/boleto/logos/"_s + AChave + u".png"_s));
    return *i;
}

}  // namespace billing

// ---------------------------------------------------------------------------
// The filler

namespace billing {

namespace {

// Eleven digit places grouped 3.3.3-2 for a person, and fourteen grouped 2.3.3/4-2 for a company.
// Both are meant for numbers passed without their punctuation.
const QString kMascaraCPF = u"!000\\.000\\.000\\-00;0; "_s;
const QString kMascaraCNPJ = u"!00\\.000\\.000\\/0000\\-00;0; "_s;

QString Data(const QDateTime& AData) {
    return plat::fmt::formatDateTime(u"dd/mm/yyyy"_s, AData);
}

// Two decimals and no currency sign, since the slip shows the currency in a box of its own.
// Instrucoes uses a separate pattern with the sign for amounts inside a sentence.
QString Valor(plat::Currency AValor) {
    return plat::fmt::formatFloat(u"#,##0.00"_s, AValor);
}

// Zero and negative amounts print as an empty box, so the slip does not show 0,00 where nothing
// was discounted, added or paid.
QString ValorSePositivo(plat::Currency AValor) {
    return AValor > plat::Currency() ? Valor(AValor) : QString();
}

// 30 December 1899 is day zero of OLE serial dates, so a date field holding zero counts as not
// set, the same as an invalid one.
bool DataDefinida(const QDateTime& AData) {
    return AData.isValid() && DataDoCampo(AData) != QDate(1899, 12, 30);
}

// Empty or zero stops the fill; a text that is no number at all is the run
// time's conversion error.
void VerificarNossoNumero(const QString& ANossoNumero) {
    // An empty number skips the conversion and goes straight to the layout's own error; converting
    // it first would raise the other kind.
    bool zero = ANossoNumero.isEmpty();
    if (!zero) {
        const std::optional<double> numero = plat::fmt::strToFloat(ANossoNumero);
        if (!numero)
            throw plat::ConvertError(
                u"'%1' is not a valid floating point value"_s.arg(ANossoNumero));
        zero = *numero == 0;
    }
    if (zero)
        throw plat::Error(u"Nosso Número em branco ou Inválido (%1)!"_s.arg(ANossoNumero));
}

// What a bank box shows on one section: its logo (by key) or none, and the
// bank's name or nothing.
enum class Caixa { LogoSemNome, LogoComNome, SemLogoSemNome, SemLogoNome15 };

// One row says how a bank shows itself in each section. The registration and compensation slips
// share an entry; the two receipts have their own.
struct BancoComLogo {
    const char16_t* codigo;
    // Must be a key of kLogosGerais or "hsbc"; CaixaBanco puts a logo with another key into the
    // image named by NomeLogoHsbc.
    const char16_t* chave;
    Caixa recibo;
    Caixa registroCompensacao;
    Caixa entrega;
};

// Used by the general layout alone; CaixaBanco handles the other models before it gets here. A
// bank that is not listed shows its name without a logo. Codes have three characters, leading
// zeros included, to match banco.
constexpr BancoComLogo kBancosComLogo[] = {
    {u"033", u"santander", Caixa::LogoSemNome, Caixa::LogoSemNome, Caixa::SemLogoNome15},
    {u"246", u"abc", Caixa::LogoSemNome, Caixa::LogoSemNome, Caixa::LogoSemNome},
    {u"212", u"original", Caixa::LogoSemNome, Caixa::LogoSemNome, Caixa::LogoSemNome},
    {u"399", u"hsbc", Caixa::LogoComNome, Caixa::LogoComNome, Caixa::LogoComNome},
    {u"356", u"real", Caixa::LogoComNome, Caixa::LogoComNome, Caixa::LogoComNome},
    {u"748", u"sicredi", Caixa::LogoSemNome, Caixa::LogoSemNome, Caixa::LogoSemNome},
    {u"341", u"itau", Caixa::LogoSemNome, Caixa::LogoSemNome, Caixa::LogoSemNome},
    {u"653", u"voiter", Caixa::LogoSemNome, Caixa::LogoSemNome, Caixa::LogoSemNome},
    {u"756", u"sicoob", Caixa::LogoSemNome, Caixa::LogoSemNome, Caixa::LogoSemNome},
    {u"707", u"daycoval", Caixa::LogoSemNome, Caixa::LogoComNome, Caixa::SemLogoSemNome},
    {u"224", u"fibra", Caixa::LogoSemNome, Caixa::LogoComNome, Caixa::SemLogoSemNome},
    {u"643", u"pine", Caixa::LogoSemNome, Caixa::LogoComNome, Caixa::LogoSemNome},
    {u"329", u"qi", Caixa::LogoSemNome, Caixa::LogoComNome, Caixa::LogoSemNome},
    {u"604", u"industrial", Caixa::LogoSemNome, Caixa::LogoComNome, Caixa::LogoSemNome},
    {u"457", u"uy3", Caixa::LogoSemNome, Caixa::LogoComNome, Caixa::LogoSemNome},
    {u"094", u"finaxis", Caixa::LogoSemNome, Caixa::LogoComNome, Caixa::LogoSemNome},
};

// Fills one slip from one title. It holds references to both, so it must not outlive them, and its
// lists and texts build up during the fill, so each fill takes a new object.
class Preenchedor {
  public:
    // Members are initialised in the order they are declared, and that order matters: banco reads
    // conta, and semRegistro399 reads banco. Moving a declaration would make one of them read a
    // member that is not set yet.
    Preenchedor(TboTitulo& ATitulo, TBoleto& ABoleto)
        : t(ATitulo),
          b(ABoleto),
          m(ABoleto.Modelo),
          conta(ATitulo.Cedente.ContaBancaria),
          banco(Zeros(conta.Banco.Codigo(), 3)),
          correspondente(conta.BancoCorrespondente),
          semRegistro399(banco == u"399"_s && ATitulo.CobrancaRegistrada == 0) {}

    void Preencher();

  private:
    void TextosDeTrabalho();
    void Instrucoes();
    void Entrega();
    void Ficha(Secao ASecao);
    void CaixaBanco(Secao ASecao);
    void CodigoBanco(Secao ASecao);
    void LocalPagamento(Secao ASecao);
    QString LinhaCedente(Secao ASecao) const;
    void EnderecoCedente(Secao ASecao);
    void CarteiraEValores(const QString& s);
    void Sacado(const QString& s);
    void Avalista(const QString& s);

    bool Geral() const { return m == TModeloBoleto::Geral; }
    bool Antigo() const { return m == TModeloBoleto::SemRegistro; }
    bool Caixa104() const { return m == TModeloBoleto::Banco104; }
    bool Banestes() const { return m == TModeloBoleto::Banco021; }
    // The general rules of bank box, code box and caption serve the older
    // layout too.
    bool RegrasGerais() const { return Geral() || Antigo(); }
    // The models under RegrasGerais write the word REAL for bank 399; every other case gets the R$
    // sign.
    QString Moeda() const { return RegrasGerais() && banco == u"399"_s ? u"REAL"_s : u"R$"_s; }

    TboTitulo& t;
    TBoleto& b;
    const TModeloBoleto m;
    // Refers to the account inside the title's payee, so it is valid only as long as the title is.
    const TboContaBancaria& conta;
    const QString banco;
    const QString correspondente;
    // Bank 399 with a title that is not registered. It changes the agency text and blanks several
    // boxes, in some places for the older model alone, so each use adds its own test of the model.
    const bool semRegistro399;

    // Set before the sections are written and then only read, so the receipt and the slips show
    // the same texts.
    QString agenciaCodigo, nossoNumero, carteira, especie, usoBanco, cip, nomeBanco;
    // Instrucoes only appends to it; calling that method twice on one object would print the lines
    // twice.
    QStringList instrucoes;
    // Today's date as text, read from the clock once, so a fill that runs past midnight does not
    // put two dates on one slip.
    QString hoje;
};

void Preenchedor::Preencher() {
    // Runs before anything is written to the slip, so a blank or zero bank number throws while the
    // slip is still as it was.
    TextosDeTrabalho();
    Instrucoes();
    nomeBanco = conta.Banco.Nome();
    if (Antigo())
        b.title = u"Cobrança - "_s + t.NumeroDocumento + u" - "_s + nomeBanco + u" - Sacado: "_s +
                  t.Sacado.Nome;
    else
        b.title = u" Cobrança - "_s + t.NumeroDocumento + u"  "_s + nomeBanco + u" - Sacado: "_s +
                  t.Sacado.Nome;
    hoje = Data(plat::Clock::now());
    // Set on every fill and not just switched on, so a slip used again for another title drops the
    // section when that title does not ask for it. The items of a section that stays off are not
    // written.
    b.QRBandComprovanteEntrega->enabled = t.ImprimeComprovanteEntrega == aSim;
    if (b.QRBandComprovanteEntrega->enabled)
        Entrega();
    Ficha(Secao::Recibo);
    b.QRFichaRegistro->enabled = t.ImprimeFichaRegistro == tSim;
    if (b.QRFichaRegistro->enabled)
        Ficha(Secao::Registro);
    Ficha(Secao::Compensacao);
    // The bar code last: a failing rule stops the fill only here.
    const TboCobCodBar codigo = t.CodigoBarra();
    const QString linha = codigo.LinhaDigitavel();
    b.Escrever(u"txtLinhaDigitavel3"_s, linha);
    // The other models have no txtLinhaDigitavel4; writing it there would throw.
    if (Caixa104())
        b.Escrever(u"txtLinhaDigitavel4"_s, linha);
    b.DesenharCodigoBarras(codigo);
}

void Preenchedor::TextosDeTrabalho() {
    const QString agenciaECodigo = conta.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    // This case differs from the one below in two ways: the payee's code stands alone without the
    // agency, and no check digit is added to the bank number even if the account asks for it.
    if (Antigo() && semRegistro399) {
        agenciaCodigo = t.Cedente.CodigoCedente;
        nossoNumero = t.NossoNumero;
        VerificarNossoNumero(t.NossoNumero);
    } else {
        // Checked before the check digit is worked out, so the digit is not computed for a blank
        // or zero number.
        VerificarNossoNumero(t.NossoNumero);
        // In the general layout bank 399 shows the payee's code alone; other banks show agency and
        // code, as in 1234/56789.
        agenciaCodigo = Geral() && banco == u"399"_s ? t.Cedente.CodigoCedente : agenciaECodigo;
        nossoNumero = t.NossoNumero;
        if (conta.ImprimirDigitoBoleto == 1)
            nossoNumero += u'-' + t.CalcularDigitoNossoNumero();
    }
    carteira = t.Carteira;
    cip = conta.CIP;
    // The bank lays out its own texts; a bank without rules keeps these.
    const TboMetodosBanco* classe = ClasseDoBanco(banco);
    // A bank may be unknown, or known without a function of its own, hence the two tests. especie
    // and usoBanco have no default above, so in both cases they stay empty and their boxes print
    // blank.
    if (classe && classe->FormatarBoleto)
        classe->FormatarBoleto(t, agenciaCodigo, nossoNumero, carteira, especie, usoBanco);
}

void Preenchedor::Instrucoes() {
    // The standard lines are collected apart from the title's own, because which of the two comes
    // first depends on the bank.
    QStringList padrao;
    if (t.GeraObsevacaoPadraoVariaveis == 1) {
        const QString reais = u"R$ #,##0.00"_s;
        if (DataDefinida(t.DataProtesto))
            padrao << u"Protestar em "_s + Data(t.DataProtesto);
        // Without a date of its own the rebate is given up to the due date. The discount and
        // interest lines below leave the date out of the sentence instead.
        if (t.ValorAbatimento != plat::Currency())
            padrao << u"Conceder abatimento de "_s +
                          plat::fmt::formatFloat(reais, t.ValorAbatimento) +
                          u" para pagamento até "_s +
                          Data(DataDefinida(t.DataAbatimento) ? t.DataAbatimento
                                                              : t.DataVencimento);
        if (t.ValorDesconto != plat::Currency()) {
            QString linha =
                u"Conceder desconto de "_s + plat::fmt::formatFloat(reais, t.ValorDesconto);
            if (DataDefinida(t.DataDesconto))
                linha += u" para pagamento até "_s + Data(t.DataDesconto);
            padrao << linha;
        }
        if (t.ValorMoraJuros != plat::Currency()) {
            QString linha = u"Cobrar juros de "_s +
                            plat::fmt::formatFloat(reais, t.ValorMoraJuros) +
                            u" por dia de atraso"_s;
            if (DataDefinida(t.DataMoraJuros))
                linha += u" para pagamento a partir de "_s + Data(t.DataMoraJuros);
            padrao << linha;
        }
    }
    // Bank 329 in the general layout wants the title's own lines before the standard ones; for the
    // rest the standard lines lead. The flag is tested twice so that the title's lines go in
    // exactly once.
    const bool primeiroAsDoTitulo = Geral() && banco == u"329"_s;
    if (primeiroAsDoTitulo)
        instrucoes << t.Instrucoes;
    instrucoes << padrao;
    if (!primeiroAsDoTitulo)
        instrucoes << t.Instrucoes;
    // With correspondent 320 the payee's name, CNPJ and address close the instructions, after
    // every other line. The older model gets these two lines without the notice about the
    // assignment, and Banco021 gets none of the three.
    if (correspondente == u"320"_s && !Banestes()) {
        const TboCedente& c = t.Cedente;
        const TboEndereco& e = c.Endereco;
        if (!Antigo())
            instrucoes << u"Titulo cedido fiduciariamente, não pagar diretamente a "_s +
                              c.RazaoSocial;
        instrucoes << c.RazaoSocial + u" CNPJ: "_s + c.NumeroCPFCGC;
        instrucoes << e.Rua + u", "_s + e.Numero + u" - "_s + e.CEP.Texto() + u' ' + e.Bairro +
                          u' ' + e.Cidade + u' ' + e.Estado.Texto();
    }
}

// Chooses between logo and name for one section. It must run before LocalPagamento, which reads
// the name back from the slip. The pictures are blanked first, since a new slip has them all
// loaded and one used before keeps the last bank's.
void Preenchedor::CaixaBanco(Secao ASecao) {
    const QString s = Sufixo(ASecao);
    const QString nome = u"txtNomeBanco"_s + s;
    // Only changes the picture of an image the layout already made; a name that the model or
    // section lacks throws from Imagem.
    const auto mostrar = [&](const QString& AImagem, const QString& AChave) {
        b.Imagem(AImagem).picture = TBoleto::Logo(AChave);
    };
    switch (m) {
        case TModeloBoleto::Banco021:
            mostrar(NomeLogoBanestes(ASecao), u"banestes"_s);
            return;
        case TModeloBoleto::Banco104: {
            const QString imagem = u"imgNomeBanco"_s + s;
            b.Escrever(nome, nomeBanco);
            // Blanked first and set again for bank 104 alone, whose logo also takes the place of
            // the name. Another bank on this layout shows its name at 10 pt with no logo.
            b.Imagem(imagem).picture = QImage();
            if (banco == u"104"_s) {
                mostrar(imagem, u"caixa"_s);
                b.Escrever(nome, {});
            } else {
                b.Texto(nome).font.setPointSizeF(10);
            }
            return;
        }
        case TModeloBoleto::SemRegistro: {
            b.Escrever(nome, nomeBanco);
            b.Imagem(NomeLogoHsbc(ASecao)).picture = QImage();
            b.Imagem(u"imgReal"_s + s).picture = QImage();
            // A reference, so the branches below change the item's own font; a copy would leave
            // the slip as it was. Banks 033 and 004 change the size alone, while the last branch
            // sets the whole font again.
            QFont& fonte = b.Texto(nome).font;
            if (banco == u"033"_s) {
                fonte.setPointSizeF(15);
            } else if (banco == u"399"_s) {
                mostrar(NomeLogoHsbc(ASecao), u"hsbc"_s);
            } else if (banco == u"356"_s) {
                mostrar(u"imgReal"_s + s, u"real"_s);
            } else if (banco == u"004"_s) {
                fonte.setPointSizeF(8);
            } else {
                fonte = Arial(10, true);
            }
            return;
        }
        case TModeloBoleto::Geral:
            break;
    }
    b.Escrever(nome, nomeBanco);
    b.Imagem(NomeLogoHsbc(ASecao)).picture = QImage();
    // The same test as in MontarCabecalho. Without it the delivery receipt would ask for
    // imgDaycovalEntrega, which was not created, and the fill would throw.
    for (const LogoGeral& l : kLogosGerais)
        if (ASecao != Secao::Entrega || l.naEntrega)
            b.Imagem(u"img"_s + QString::fromUtf16(l.nome) + s).picture = QImage();
    // The search ends with the return after the matching row, so the default font size at the
    // bottom is reached just by banks without a row.
    for (const BancoComLogo& c : kBancosComLogo) {
        if (banco != QStringView(c.codigo))
            continue;
        const Caixa caixa = ASecao == Secao::Entrega  ? c.entrega
                            : ASecao == Secao::Recibo ? c.recibo
                                                      : c.registroCompensacao;
        const QString chave = QString::fromUtf16(c.chave);
        if (caixa == Caixa::LogoSemNome || caixa == Caixa::LogoComNome) {
            // Starts from NomeLogoHsbc because that bank is not in kLogosGerais; for other keys
            // the loop replaces the name. On the compensation slip "itau" ends as imgItau3, while
            // "hsbc" keeps imgNomeBanco03.
            QString imagem = NomeLogoHsbc(ASecao);
            for (const LogoGeral& l : kLogosGerais)
                if (chave == QStringView(l.chave))
                    imagem = u"img"_s + QString::fromUtf16(l.nome) + s;
            mostrar(imagem, chave);
        }
        if (caixa == Caixa::LogoSemNome || caixa == Caixa::SemLogoSemNome)
            b.Escrever(nome, {});
        if (caixa == Caixa::SemLogoNome15)
            b.Texto(nome).font.setPointSizeF(15);
        return;
    }
    // Banks without a row in the table show their name at 10 pt, or at 8 pt for bank 004.
    b.Texto(nome).font.setPointSizeF(banco == u"004"_s ? 8 : 10);
}

void Preenchedor::CodigoBanco(Secao ASecao) {
    QString codigo = conta.Banco.Codigo() + u'-' + conta.Banco.Digito();
    // The first match decides. Bank 237 prints as 237-2 with correspondent 229 and as 237-4 with
    // correspondent 707; with another correspondent it keeps its own digit. The Banco021 and
    // Banco104 models print the code and digit as the bank's record gives them.
    if (RegrasGerais()) {
        if (banco == u"237"_s && correspondente == u"229"_s)
            codigo = u"237-2"_s;
        else if (banco == u"237"_s && correspondente == u"707"_s)
            codigo = u"237-4"_s;
        else if (banco == u"094"_s)
            codigo = u"094-1"_s;
        else if (banco == u"748"_s)
            codigo = u"748-X"_s;
        else if (banco == u"329"_s)
            codigo = u"329-8"_s;
    }
    b.Escrever(u"txtCodigoBanco"_s + Sufixo(ASecao), codigo);
}

void Preenchedor::LocalPagamento(Secao ASecao) {
    const QString s = Sufixo(ASecao);
    const QString rotulo = u"lblLocalPagamento"_s + s;
    // Of the models, Banco021 passes neither test here and keeps the caption from the layout.
    if (Caixa104()) {
        b.Escrever(rotulo, u"Local de Pagamento"_s);
    } else if (RegrasGerais()) {
        // The first matching bank gives the caption. The last case closes it with whatever
        // CaixaBanco left in the name item, which is empty for a bank shown by its logo alone, so
        // CaixaBanco has to run first for the same section.
        QString legenda;
        if (banco == u"341"_s)
            legenda = u"Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"_s;
        else if (banco == u"399"_s)
            legenda = u"Local de Pagamento (Pagar preferencialmente em agência do HSBC)"_s;
        else if (banco == u"409"_s)
            legenda = u"Local de Pagamento:   Até o vencimento pagável em qualquer Banco."_s;
        else if (banco == u"001"_s || banco == u"329"_s ||
                 (banco == u"237"_s && (correspondente == u"229"_s || correspondente == u"707"_s)))
            legenda = u"Local de Pagamento"_s;
        else
            legenda = u"Local de Pagamento (Pagável preferencialmente em qualquer Agência "_s +
                      b.Lido(u"txtNomeBanco"_s + s) + u')';
        b.Escrever(rotulo, legenda);
    }
    // Bank 409 prints the payment place with the letters as entered, in the models under
    // RegrasGerais; elsewhere it goes in upper case.
    const bool comoDado = RegrasGerais() && banco == u"409"_s;
    const QString texto = u"txtLocalPagamento"_s + s;
    b.Escrever(texto, comoDado ? t.LocalPagamento : t.LocalPagamento.toUpper());
    // The delivery receipt keeps the 7 pt of its layout. The other sections are set on each fill,
    // so a size left by an earlier title does not remain.
    if (ASecao != Secao::Entrega)
        b.Texto(texto).font.setPointSizeF(Geral() && banco == u"001"_s ? 7 : 8);
}

// The payee's line: the name in upper case, with the correspondent bank's
// additions where the layout and section have them.
QString Preenchedor::LinhaCedente(Secao ASecao) const {
    const QString nome = t.Cedente.Nome.toUpper();
    const QString cnpj = t.Cedente.NumeroCPFCGC;
    // Comes before the correspondent tests on purpose of order: in this model only the
    // registration slip goes on to the additions below. The rest print the plain name.
    if (Banestes() && ASecao != Secao::Registro)
        return nome;
    // Tested ahead of the section, so this addition also appears on the delivery receipt, and it
    // takes the place of the CNPJ instead of joining it.
    if (correspondente == u"707"_s)
        return nome + u" / BANCO DAYCOVAL S.A"_s;
    if (ASecao == Secao::Entrega)
        return nome;
    // Reached by the receipt and the slips, not by the delivery receipt. An empty number leaves
    // the name alone, without a dangling "CNPJ:".
    const bool comCnpj = Antigo() || correspondente == u"637"_s;
    if (comCnpj && !cnpj.isEmpty())
        return nome + u"      CNPJ: "_s + cnpj;
    return nome;
}

void Preenchedor::EnderecoCedente(Secao ASecao) {
    const QString s = Sufixo(ASecao);
    if (Antigo()) {
        // Only the receipt of the older model has these two lines; on its other sections there is
        // nothing to write and no address item to hide.
        if (ASecao == Secao::Recibo) {
            b.Escrever(u"txtCedenteRuaNumeroComplementoBairro"_s, t.Cedente.Endereco.Rua);
            b.Escrever(u"txtCedenteCEPEstado"_s, t.Cedente.Endereco.Complemento);
        }
        return;
    }
    const QString endereco = u"txtEnderecoCedente"_s + s;
    // The address is left out when the payee has none, and on the compensation slip of the
    // Banco021 model even when it has one.
    const bool mostra =
        !t.Cedente.EnderecoCedente.isEmpty() && !(Banestes() && ASecao == Secao::Compensacao);
    plat::report::Item& nome = b.Componente(u"txtNomeCedente"_s + s);
    // Both branches set the address's visibility and the name's position, so the result does not
    // depend on the title filled before. The 13 and 16.2 mm repeat the place MontarFicha gives the
    // name beside its caption and must change with it.
    if (mostra) {
        b.Escrever(endereco, t.Cedente.EnderecoCedente);
        b.Componente(endereco).enabled = true;
        nome.setLeft(mm(13));
        nome.setTop(mm(16.2));
    } else {
        // With no address line the name moves down from 16.2 to 18.9 mm and left to 0.6 mm, into
        // the space under the caption.
        b.Esconder(endereco);
        nome.setLeft(mm(0.6));
        nome.setTop(mm(18.9));
    }
}

// CaixaBanco goes first because LocalPagamento may read the bank's name from the slip. The items
// written here exist in every model, so apart from the payment place no test of the model is
// needed.
void Preenchedor::Entrega() {
    const Secao e = Secao::Entrega;
    CaixaBanco(e);
    CodigoBanco(e);
    if (!Banestes())
        LocalPagamento(e);
    else
        b.Escrever(u"txtLocalPagamentoEntrega"_s, t.LocalPagamento.toUpper());
    b.Escrever(u"txtDataVencimentoEntrega"_s, Data(t.DataVencimento));
    b.Escrever(u"txtNomeCedenteEntrega"_s, LinhaCedente(e));
    b.Escrever(u"txtAgenciaCodigoCedenteEntrega"_s, agenciaCodigo);
    b.Escrever(u"txtNumeroDocumentoEntrega"_s, t.NumeroDocumento);
    b.Escrever(u"txtDataProcessamentoEntrega"_s, hoje);
    b.Escrever(u"txtNossoNumeroEntrega"_s, nossoNumero);
    b.Escrever(u"txtEspecieMoedaEntrega"_s, Moeda());
    b.Escrever(u"txtValorDocumentoEntrega"_s, Valor(t.ValorDocumento));
    b.Escrever(u"txtSacadoNomeEntrega"_s, t.Sacado.Nome.toUpper());
}

// Fills the receipt or one of the slips, told apart by the suffix. Preencher must have set the
// working texts by now, and CaixaBanco has to stay ahead of LocalPagamento.
void Preenchedor::Ficha(Secao ASecao) {
    const QString s = Sufixo(ASecao);
    CaixaBanco(ASecao);
    CodigoBanco(ASecao);
    LocalPagamento(ASecao);
    b.Escrever(u"txtDataVencimento"_s + s, Data(t.DataVencimento));
    if (Antigo())
        b.Escrever(u"txtParcela"_s + s, t.Parcela);
    b.Escrever(u"txtNomeCedente"_s + s, LinhaCedente(ASecao));
    EnderecoCedente(ASecao);
    b.Escrever(u"txtAgenciaCodigoCedente"_s + s, agenciaCodigo);

    // Only these two models create lblReciboPagador and txtLinhaDigitavel; the older one and
    // Banco104 have other headings, and looking these up there would throw.
    if (ASecao == Secao::Recibo && (Geral() || Banestes())) {
        if (t.Cedente.LinhaDigitavelRecibPagador == u"1"_s) {
            // Asks for the bar code ahead of the final call in Preencher, so with this setting an
            // error raised by CodigoBarra stops the fill here, with the receipt partly written.
            b.Escrever(u"txtLinhaDigitavel"_s, t.CodigoBarra().LinhaDigitavel());
            b.Componente(u"txtLinhaDigitavel"_s).enabled = true;
            b.Escrever(u"lblReciboPagador"_s, u"Recibo Pagador"_s);
            b.Componente(u"lblReciboPagador"_s).enabled = true;
            b.Componente(u"lblReciboSacado"_s).enabled = false;
        } else {
            // The reverse of the branch above: each sets all three items, so a slip filled again
            // changes cleanly from one heading to the other.
            b.Esconder(u"txtLinhaDigitavel"_s);
            b.Esconder(u"lblReciboPagador"_s);
            b.Componente(u"lblReciboSacado"_s).enabled = true;
        }
    }

    // With "S" the caption names the guarantor as responsible for the instructions and otherwise
    // the payee. The caption from the layout is overwritten in either case.
    const bool avalista = t.Cedente.ContaBancaria.BoletoResponsabilidade == u"S"_s;
    QString legenda;
    if (Caixa104())
        legenda = avalista ? (ASecao == Secao::Registro
                                  ? u"Instruções (Texto de Responsabilidade do Sacador/Avalista.)"_s
                                  : u"Instruções (Texto de Responsabilidade do Sacador/Avalista)"_s)
                           : u"Instruções (Texto de Responsabilidade do Beneficiário)"_s;
    else
        legenda =
            avalista
                ? u"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"_s
                : u"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"_s;
    b.Escrever(u"lblInstrucoes"_s + s, legenda);

    b.Escrever(u"txtDataDocumento"_s + s, Data(t.DataDocumento));
    b.Escrever(u"txtNumeroDocumento"_s + s, t.NumeroDocumento);
    if (b.Tem(u"txtCIP"_s + s))
        b.Escrever(u"txtCIP"_s + s, cip);
    // In the older model an unregistered title of bank 399 leaves species, acceptance and
    // processing date blank. This is tested where each is written, so it also wins over the PD set
    // below.
    const bool vazios = Antigo() && semRegistro399;
    QString especieDoc = especie;
    // Replaces whatever the bank's own rules put in especie.
    if (RegrasGerais() && banco == u"399"_s)
        especieDoc = u"PD"_s;
    b.Escrever(u"txtEspecieDocumento"_s + s, vazios ? QString() : especieDoc);
    b.Escrever(u"txtAceite"_s + s,
               vazios ? QString() : (t.AceiteDocumento == adSim ? u"S"_s : u"N"_s));
    b.Escrever(u"txtDataProcessamento"_s + s, vazios ? QString() : hoje);
    b.Escrever(u"txtNossoNumero"_s + s, nossoNumero);
    b.Escrever(u"txtUsoBanco"_s + s, usoBanco);
    b.Escrever(u"txtEspecieMoeda"_s + s, Moeda());
    b.Escrever(u"txtQuantidadeMoeda"_s + s, {});
    b.Escrever(u"txtValorMoeda"_s + s, {});
    b.Escrever(u"txtValorDocumento"_s + s, Valor(t.ValorDocumento));
    b.EscreverLinhas(u"txtInstrucoes"_s + s, instrucoes);
    CarteiraEValores(s);
    Sacado(s);
    // The write-off code repeats the bank number, except for an unregistered title of bank 399 in
    // the models under RegrasGerais, where it stays blank.
    const bool semBaixa = (RegrasGerais() && semRegistro399);
    b.Escrever(u"txtCodigoBaixa"_s + s, semBaixa ? QString() : nossoNumero);
    // The registration slip was laid out without the guarantor row, so writing it there would
    // throw.
    if (ASecao != Secao::Registro)
        Avalista(s);
    if (Banestes())
        b.Escrever(u"txtChaveASBACE"_s + (ASecao == Secao::Recibo ? u"1"_s : s),
                   u"CHAVE ASBACE: "_s + t.ChaveASBACE);
}

// The money column has two boxes for deductions and two for additions. The slip fills the first of
// one pair and the second of the other; the remaining two are cleared here for every bank.
void Preenchedor::CarteiraEValores(const QString& s) {
    b.Escrever(u"txtValorDescontoAbatimentoB"_s + s, {});
    b.Escrever(u"txtValorMoraMulta"_s + s, {});
    // For an unregistered title of bank 341 in the general layout the carteira and amounts print
    // blank, and two captions of the money column are cleared with them.
    if (Geral() && banco == u"341"_s && t.CobrancaRegistrada == 0) {
        for (const QString& nome :
             {u"txtCarteira"_s, u"txtValorDescontoAbatimento"_s, u"txtValorMoraMultaB"_s,
              u"txtValorCobrado"_s, u"lblOutrasDeducoes"_s, u"lblOutrosAcrescimos"_s})
            b.Escrever(nome + s, {});
        return;
    }
    // carteira is compared as the bank's own rules left it, not as the title gave it. If they turn
    // 101 into another text, that text prints instead of RCR.
    const bool rcr = RegrasGerais() && banco == u"033"_s && carteira == u"101"_s;
    b.Escrever(u"txtCarteira"_s + s, rcr ? u"RCR"_s : carteira);
    b.Escrever(u"txtValorDescontoAbatimento"_s + s, ValorSePositivo(t.DescontoAbatimento));
    b.Escrever(u"txtValorMoraMultaB"_s + s, ValorSePositivo(t.ValorOutrosCreditos));
    b.Escrever(u"txtValorCobrado"_s + s, ValorSePositivo(t.ValorCobrado));
}

// Name and address go in upper case. The number keeps the form it is given below, since its prefix
// is already in capitals.
void Preenchedor::Sacado(const QString& s) {
    const TboPessoa& p = t.Sacado;
    const TboEndereco& e = p.Endereco;
    b.Escrever(u"txtSacadoNome"_s + s, p.Nome.toUpper());
    QString inscricao = p.NumeroCPFCGC;
    // A type that is neither person nor company prints the number as stored, with no prefix and no
    // mask.
    if (p.TipoInscricao == tiPessoaFisica)
        inscricao = u"CPF: "_s + FormatarMascara(kMascaraCPF, p.NumeroCPFCGC);
    else if (p.TipoInscricao == tiPessoaJuridica)
        inscricao = u"CNPJ: "_s + FormatarMascara(kMascaraCNPJ, p.NumeroCPFCGC);
    b.Escrever(u"txtSacadoCPFCGC"_s + s, inscricao);
    // Street "Rua A", number "10" and complement "Sala 2" give "RUA A, 10   SALA 2". The
    // separators are written even when a part is empty.
    b.Escrever(u"txtSacadoRuaNumeroComplemento"_s + s,
               (e.Rua + u", "_s + e.Numero + u"   "_s + e.Complemento).toUpper());
    b.Escrever(u"txtSacadoCEPBairroCidadeEstado"_s + s,
               (FormatarMascara(u"00000-000;0; "_s, e.CEP) + u"    "_s + e.Bairro + u"    "_s +
                e.Cidade + u"    "_s + e.Estado.Texto())
                   .toUpper());
}

void Preenchedor::Avalista(const QString& s) {
    const TboPessoa& a = t.SacadoAvalista;
    // The name alone decides: without one, a number that may be present does not print.
    if (!a.Nome.isEmpty()) {
        b.Escrever(u"txtSacadoAvalistaNome"_s + s, a.Nome.toUpper());
        b.Escrever(u"txtSacadoAvalistaCPFCGC"_s + s,
                   u"CNPJ: "_s + FormatarMascara(kMascaraCNPJ, a.NumeroCPFCGC));
    } else {
        // The caption is cleared along with the values, so the row prints empty between its lines;
        // the items themselves stay enabled.
        b.Escrever(u"lblSacadoAvalista"_s + s, {});
        b.Escrever(u"txtSacadoAvalistaNome"_s + s, {});
        b.Escrever(u"txtSacadoAvalistaCPFCGC"_s + s, {});
    }
}

}  // namespace

// The filler lives for this one call, so its instruction list starts empty each time. Errors pass
// through to the caller, and one raised after the working texts are ready can leave the slip
// partly filled.
void PreencherBoleto(TboTitulo& ATitulo, TBoleto& ABoleto) {
    Preenchedor(ATitulo, ABoleto).Preencher();
}

void TboTitulo::PrepararBoleto(TBoleto& ABoleto) {
    PreencherBoleto(*this, ABoleto);
}

}  // namespace billing
