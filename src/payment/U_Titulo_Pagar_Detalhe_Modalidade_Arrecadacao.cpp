// The utility and tax sub-tabs of the modality editor: a 48-digit collection
// code read as its 44-digit bar code or typed as four blocks of its line,
// checked block by block and decoded into value, due date and line.
#include <QGridLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "payment/CodBarFEBRABAN.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

// One row describes one bank's page: the tab it hangs on and the object names its controls
// receive. Supporting another bank means another row here, since criaArrecadacoes builds every
// page from this table alone.
struct NomesArrecadacao {
    int banco;
    // A pointer to member, because the table exists without any form; criaArrecadacoes resolves it
    // against its own form with this->*n.aba.
    plat::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::*aba;
    const char* grupo;  // the sub-tab's name
    const char* leiaute;
    const char* codigo;
    const char* blocos;  // the block edits' common name, "%1" the block number
    const char* vencimento;
    const char* valor;
    const char* limpaCodigo;
    const char* limpaBlocos;
};

// The bank number is the key into arrecadacoes and is compared with CODIGO_BANCO_MODALIDADE, so it
// must be unique: a second row with the same number would overwrite the first page's controls in
// the map.
const NomesArrecadacao kNomesArrecadacao[] = {
    {237, &TF_Titulo_Pagar_Detalhe_Modalidade::TabBradescoCNAB240,
     "TabContasTributosComCodigoBarras", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig%1BradescoCtaTriComCodigoBarra",
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra", "SpeedButton27",
     "SpeedButton13"},
    {33, &TF_Titulo_Pagar_Detalhe_Modalidade::TabSantander,
     "TabContasTributosComCodigoBarrasSantander", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     "edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig%1SantanderCtaTriComCodigoBarra",
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra",
     "SpeedButton24", "SpeedButton28"},
    {756, &TF_Titulo_Pagar_Detalhe_Modalidade::TbSSicoob, "TbSContasTributosComCodigoBarrasSicoob",
     "RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
     "EdtLinDig%1SicoobCtaTriComCodigoBarra", "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
     "edtValorSicoobCtaTriComCodigoBarra", "SpeedButton30", "SpeedButton32"},
    {637, &TF_Titulo_Pagar_Detalhe_Modalidade::tabSofisa, "tabSofisaContasTributosComCodigoBarras",
     "RdGTipoLayoutTributosSofisa", "EdtCodBarraSofisaCtaTriComCodigoBarra",
     "EdtLinDig%1SofisaCtaTriComCodigoBarra", "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
     "edtValorSofisaCtaTriComCodigoBarra", "btnCodBarraSofisaCtaTriComCodigoBarra",
     "btnSofisaCodBrrasLimpaLinhaDigitavel"},
    {41, &TF_Titulo_Pagar_Detalhe_Modalidade::tabBanrisul,
     "tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul",
     "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtLinDig%1BanrisulCtaTriComCodigoBarra",
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra",
     "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
};

// The position is the block index, used both to bind the edits and to write the decoded blocks, so
// the order must follow the printed line.
const char* const kColunasBlocos[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                      "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4"};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaArrecadacoes() {
    for (const NomesArrecadacao& n : kNomesArrecadacao) {
        plat::TabSheet* banco = this->*n.aba;
        plat::TabSheet* aba = subAba(banco, QString::fromLatin1(n.grupo));
        // The handlers set below keep a pointer to this map entry, so it must stay in the map for
        // as long as the page's controls can fire.
        PaginaArrecadacaoCtl& p = arrecadacoes[n.banco];
        p.banco = n.banco;
        p.grupo = new plat::GroupBox(QStringLiteral("grp") + QString::fromLatin1(n.grupo),
                                     QStringLiteral("Contas e Tributos com Código de Barras"), aba);
        auto* g = new QGridLayout(p.grupo);
        const auto edit = [&](const QString& nome, const char* coluna) {
            auto* e = new plat::DBEdit(nome, p.grupo);
            e->setDataField(ds_, QString::fromLatin1(coluna));
            return e;
        };
        p.leiaute = new plat::RadioGroup(QString::fromLatin1(n.leiaute),
                                         QStringLiteral(" Tipo Lay-Out "), p.grupo);
        p.leiaute->setItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")},
                            2);
        p.leiaute->setItemIndex(0);
        p.codigo = edit(QString::fromLatin1(n.codigo), "CODIGO_BARRA_BOLETO");
        for (int i = 0; i < 4; ++i) {
            // The block number is the index plus one: for i = 0 the Bradesco pattern becomes
            // edtLinDig1BradescoCtaTriComCodigoBarra.
            p.blocos[size_t(i)] = edit(QString::fromLatin1(n.blocos).arg(i + 1), kColunasBlocos[i]);
            // Four blocks of 12 characters make up the 48 digits; each holds 11 digits of the bar
            // code followed by its own check digit.
            p.blocos[size_t(i)]->setMaxLength(12);
        }
        p.vencimento = edit(QString::fromLatin1(n.vencimento), "DATA_VENCIMENTO_BOLETO");
        p.pagamento =
            edit(QStringLiteral("edtDataPagamento%1").arg(n.banco), "DATA_PAGAMENTO_BOLETO");
        p.valor = edit(QString::fromLatin1(n.valor), "VALOR");
        p.limpaCodigo =
            new plat::SpeedButton(QString::fromLatin1(n.limpaCodigo), QStringLiteral("X"), p.grupo);
        p.limpaBlocos =
            new plat::SpeedButton(QString::fromLatin1(n.limpaBlocos), QStringLiteral("X"), p.grupo);
        g->addWidget(p.leiaute, 0, 0, 1, 5);
        g->addWidget(p.codigo, 1, 0, 1, 4);
        g->addWidget(p.limpaCodigo, 1, 4);
        for (int i = 0; i < 4; ++i)
            g->addWidget(p.blocos[size_t(i)], 2, i);
        g->addWidget(p.limpaBlocos, 2, 4);
        g->addWidget(p.vencimento, 3, 0);
        g->addWidget(p.pagamento, 3, 1);
        g->addWidget(p.valor, 3, 2);
        (new QVBoxLayout(aba))->addWidget(p.grupo);

        // The pointer is copied into each handler, so every page's events keep acting on that page
        // after the loop has moved to the next bank.
        PaginaArrecadacaoCtl* pp = &p;
        p.codigo->onExit = [this, pp](QWidget&) { SaidaCodigoArrecadacao(*pp); };
        for (int i = 0; i < 4; ++i)
            p.blocos[size_t(i)]->onExit = [this, pp, i](QWidget&) {
                SaidaBlocoArrecadacao(*pp, i);
            };
        // Item 0 is the bar code and item 1 the typed line, in the order given to setItems; the
        // choice is passed on as "B" or "L".
        p.leiaute->onClick = [this, pp](QWidget&) {
            AlternaEdicaoLinhaDigitavel(pp->leiaute->itemIndex() == 1 ? QStringLiteral("L")
                                                                      : QStringLiteral("B"));
        };
        p.limpaCodigo->onClick = [this, pp](QWidget&) { LimpaCodigoArrecadacao(*pp); };
        p.limpaBlocos->onClick = [this, pp](QWidget&) { LimpaBlocosArrecadacao(*pp); };
    }
}

// Decodes the whole code first and writes to the row only once it is accepted.
// SaidaBlocoArrecadacao ends here too, so a typed line and a read bar code fill the same columns.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoArrecadacao(PaginaArrecadacaoCtl& p) {
    const QString codigo = p.codigo->text();
    if (codigo.isEmpty())
        return;
    TCodBarFEBRABAN r;
    const QString recusa = DecodificaCodBarFEBRABAN(codigo, emissaoTitulo(), r);
    // A refusal throws before the row is put into edit, so its earlier value, date and blocks stay
    // as they were.
    if (!recusa.isEmpty()) {
        plat::messageDlg(recusa, plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    plat::DataSet& row = linha();
    if (!row.editing())
        row.edit();
    // Not every code yields a due date. Without a valid one the row keeps its date, and the
    // read-only switch at the end leaves the edit open for typing.
    if (r.DataVencimento.isValid())
        campo("DATA_VENCIMENTO_BOLETO").setAsDateTime(QDateTime(r.DataVencimento, QTime()));
    const QString blocos[] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2,
                              r.linhaDigitavelBloco3, r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        campo(kColunasBlocos[i]).setAsString(blocos[i]);
    campo("LINHA_DIGITAVEL_BOLETO").setAsString(r.linhaDigitavel());
    campo("VALOR").setAsCurrency(r.Valor);
    // For bank 33 the document value is kept equal to the decoded value.
    if (p.banco == 33)
        campo("VALOR_DOCUMENTO").setAsCurrency(r.Valor);
    p.vencimento->setReadOnly(r.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBlocoArrecadacao(PaginaArrecadacaoCtl& p,
                                                               int indice) {
    // With the bar code layout chosen the blocks are only a display of the decoded line, so
    // leaving one checks nothing.
    if (p.leiaute->itemIndex() != 1)
        return;
    // All four texts are taken, not just the one being left, because the check of one block
    // receives the others as well.
    std::array<QString, 4> blocos;
    for (int i = 0; i < 4; ++i)
        blocos[size_t(i)] = p.blocos[size_t(i)]->text();
    const ResultadoBloco r = ChecaBlocoLinha(blocos, indice);
    if (r == ResultadoBloco::Ignora)
        return;
    // Only a wrong check digit is shown as an error; the other results are warnings. Either way
    // the throw below keeps the bar code from being rebuilt.
    if (r != ResultadoBloco::Valido) {
        plat::messageDlg(
            MensagemBloco(r),
            r == ResultadoBloco::Digito ? plat::MsgType::Error : plat::MsgType::Warning,
            plat::Btn::Ok);
        // Banrisul and Sofisa send the clerk back to where the fault began.
        const bool inicio = p.banco == 41 || p.banco == 637;
        if (inicio && r == ResultadoBloco::Bloco1)
            p.codigo->setFocus();
        else if (inicio && r == ResultadoBloco::Digito)
            p.blocos[0]->setFocus();
        throw plat::SilentAbort();
    }
    // An empty result means the blocks do not yet give a bar code; the row is left untouched until
    // a later block exit completes it.
    const QString codigo = CodigoDosBlocos(blocos);
    if (codigo.isEmpty())
        return;
    if (!linha().editing())
        linha().edit();
    campo("CODIGO_BARRA_BOLETO").setAsString(codigo);
    // SaidaCodigoArrecadacao reads the edit's text and not the field, so the text must be set
    // before the call.
    p.codigo->setText(codigo);
    SaidaCodigoArrecadacao(p);
}

// Opens either the code edit or the four blocks, never both. "B" opens the code, and any other
// mode opens the blocks. A row without a bank, or with a bank that has no page here, changes
// nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaEdicaoLinhaDigitavel(const QString& modo) {
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    if (banco.isNull())
        return;
    const auto it = arrecadacoes.find(int(banco.asInteger()));
    if (it == arrecadacoes.end())
        return;
    PaginaArrecadacaoCtl& p = it->second;
    const bool codigo = modo == QLatin1String("B");
    p.codigo->setReadOnly(!codigo);
    for (plat::DBEdit* b : p.blocos)
        b->setReadOnly(codigo);
    p.vencimento->setReadOnly(
        ValidaVencimentoCodBar(campo("CODIGO_BARRA_BOLETO").asString(), emissaoTitulo()));
    // The value comes from decoding the code, so it is not typed in either mode.
    p.valor->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodigoArrecadacao(PaginaArrecadacaoCtl& p) {
    p.codigo->setText(QString());
    // Leaving the emptied edit again is harmless, as SaidaCodigoArrecadacao returns at once on an
    // empty text.
    p.codigo->setFocus();
    // Clearing does not start an edit: the field is emptied only when the row is already being
    // edited.
    if (linha().editing())
        campo("CODIGO_BARRA_BOLETO").clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaBlocosArrecadacao(PaginaArrecadacaoCtl& p) {
    for (plat::DBEdit* b : p.blocos)
        b->setText(QString());
    if (linha().editing())
        campo("LINHA_DIGITAVEL_BOLETO").clear();
}

}  // namespace payment
