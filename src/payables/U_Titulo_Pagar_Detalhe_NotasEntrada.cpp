// "Nota Entrada"/"Compensação" of the payable title detail, below the
// advance's balance: the incoming invoices the title pays, each with its own
// titles and attachments, and the titles this advance paid.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Fmt.h"
#include "payables/GradeLeitura.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// The invoices a title pays: the one named on it (unless due-date rows or a
// livestock settlement say otherwise), those whose due-date rows it pays,
// and those of the livestock settlements it pays. A settlement's advance is
// what its payment forms took from earlier advances.
const char* const kNotasEntrada = R"(SELECT /*PRG #4044*/ X.* FROM (
SELECT NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.ESPECIE, NE.SERIE, NE.DATA_ENTRADA,
       NE.DATA_EMISSAO, CN.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO DESC_CATEGORIA,
       NE.VALOR_TOTAL, NE.VALOR_TOTAL VALOR_PAGO,
       CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM TALDA_MAT.VENCIMENTOS_NOTA V
                                                 WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
            THEN T.VALOR ELSE 0 END ADIANTAMENTO,
       SUBSTR(PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(NE.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA
  FROM TALDA_FIN.TITULO_PAGAR T
  JOIN TALDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN TALDA_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE
   AND NOT EXISTS (SELECT 1 FROM TALDA_MAT.VENCIMENTOS_NOTA V
                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)
   AND NOT EXISTS (SELECT 1 FROM TALDA_PEC.ACERTO_FORMA_PAGAMENTO AF
                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.ESPECIE, NE.SERIE, NE.DATA_ENTRADA,
       NE.DATA_EMISSAO, CN.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO,
       NE.VALOR_TOTAL, VN.VALOR_PAGO,
       COALESCE((SELECT SUM(V2.VALOR_PAGO) FROM TALDA_MAT.VENCIMENTOS_NOTA V2
                   JOIN TALDA_FIN.TITULO_PAGAR T2 ON T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR
                  WHERE V2.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND T2.ORIGEM = 'A'), 0),
       SUBSTR(PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(NE.SEQUENCIAL_NOTA_ENTRADA), 1, 250)
  FROM TALDA_MAT.VENCIMENTOS_NOTA VN
  JOIN TALDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = VN.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN TALDA_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
 WHERE VN.SEQUENCIAL_TITULO_PAGAR = :CHAVE
   AND NOT EXISTS (SELECT 1 FROM TALDA_PEC.ACERTO_FORMA_PAGAMENTO AF
                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.ESPECIE, NE.SERIE, NE.DATA_ENTRADA,
       NE.DATA_EMISSAO, CN.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO,
       NE.VALOR_TOTAL, NE.VALOR_TOTAL,
       (SELECT COALESCE(SUM(F2.VALOR_ADIANTAMENTO), 0) FROM TALDA_PEC.ACERTO_FORMA_PAGAMENTO F2
         WHERE F2.ID_ACERTO = A.ID_ACERTO),
       A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA_ACERTO, 'DD/MM/YYYY')
  FROM TALDA_PEC.ACERTO A
  JOIN TALDA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO
  JOIN TALDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN TALDA_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
 WHERE EXISTS (SELECT 1 FROM TALDA_PEC.ACERTO_FORMA_PAGAMENTO AF
                WHERE AF.ID_ACERTO = A.ID_ACERTO AND AF.SEQUENCIAL_TITULO_PAGAR = :CHAVE)) X
 ORDER BY X.DATA_ENTRADA, X.NOTA_ENTRADA, X.SEQUENCIAL_NOTA_ENTRADA)";

// The key is matched on the advance's side of the payment row, so each result row is a title that
// this one helped to pay, with the amount taken from the payment and not from the paid title. The
// supplier is left-joined: a title whose supplier has no record still appears, with an empty name.
const char* const kTipoBaixa =
    "SELECT /*PRG #4044*/ PT.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, "
    "T.DATA_BAIXA, PT.VALOR_PAGO FROM TALDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PT "
    "JOIN TALDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR "
    "LEFT JOIN TALDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
    "WHERE PT.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE "
    "ORDER BY PT.ID_PAGAMENTO_TIT_COM_ADIANTAMENTO";

// Shared by the cells and both footers, so a total reads like the column above it.
const QString kFormatoValor = QStringLiteral(",0.00");

// The grid's footer: the column's sum over every row, in the column's format.
void mostraSoma(plat::Label* rodape, plat::DataSet& d, const char* campo) {
    // A column missing from the result makes f null, which ends the loop before its first pass and
    // leaves a total of zero. Rows are read by index and not by stepping the data set's current
    // record along. Values of 100.00, 50.50 and 0 give 150.50 in the footer.
    const plat::Field* f = d.findField(QString::fromLatin1(campo));
    plat::Currency soma;
    for (int i = 0; f && i < d.recordCount(); ++i)
        soma += d.valueAt(i, f->index()).toCurrency();
    rodape->setCaption(plat::fmt::formatFloat(kFormatoValor, soma));
}

// The label belongs to pai, which deletes it, so callers keep a plain pointer. It lands under
// whatever v already holds, hence the calls right after a grid is added, and stays blank until
// mostraSoma fills it when the query opens.
plat::Label* rodape(const char* nome, QWidget* pai, QVBoxLayout* v) {
    auto* l = new plat::Label(QString::fromLatin1(nome), QString(), pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(l);
    return l;
}

}  // namespace

// Builds both blocks from the data outwards: query, data source, then grid, because GradeLeitura
// takes the finished source. Neither query is opened here. That matters because the afterOpen
// handlers write to the button and the footer labels, which are created further down; an open()
// placed before the end of this method would reach them too early.
void TF_Titulo_Pagar_Detalhe::criaNotasEntrada(QVBoxLayout* aba) {
    Q_NotaEntrada = std::make_unique<plat::Query>();
    Q_NotaEntrada->setName(QStringLiteral("Q_NotaEntrada"));
    Q_NotaEntrada->sql().setText(QString::fromUtf8(kNotasEntrada));
    Q_NotaEntrada->afterOpen = [this](plat::DataSet& d) { Q_NotaEntradaAfterOpen(d); };
    // The source receives a bare pointer while Q_NotaEntrada keeps ownership, so replacing the
    // query means rebuilding the source as well.
    DS_NotaEntrada = std::make_unique<plat::DataSource>(Q_NotaEntrada.get());
    Q_TipoBaixa = std::make_unique<plat::Query>();
    Q_TipoBaixa->setName(QStringLiteral("Q_TipoBaixa"));
    Q_TipoBaixa->sql().setText(QString::fromLatin1(kTipoBaixa));
    Q_TipoBaixa->afterOpen = [this](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("VALOR_PAGO")).setDisplayFormat(kFormatoValor);
        mostraSoma(lblTotalTipoBaixa, d, "VALOR_PAGO");
    };
    DS_TipoBaixa = std::make_unique<plat::DataSource>(Q_TipoBaixa.get());

    auto* notas = new plat::GroupBox(QStringLiteral("gbNotaEntrada"),
                                     QStringLiteral("Nota Entrada"), TabSheet6);
    auto* v = new QVBoxLayout(notas);
    auto* barra = new QHBoxLayout();
    B_VencimentosNotaEntrada = new plat::SpeedButton(QStringLiteral("B_VencimentosNotaEntrada"),
                                                     QStringLiteral("&Vencimentos"), notas);
    B_AnexosNotaEntrada = new plat::SpeedButton(QStringLiteral("B_AnexosNotaEntrada"),
                                                QStringLiteral(" &Anexos"), notas);
    // Disabled until Q_NotaEntradaAfterOpen finds a row. The Vencimentos button gets no such
    // treatment here; its handler checks for an invoice itself.
    B_AnexosNotaEntrada->setEnabled(false);
    barra->addWidget(B_VencimentosNotaEntrada);
    barra->addWidget(B_AnexosNotaEntrada);
    barra->addStretch();
    v->addLayout(barra);
    // SEQUENCIAL_NOTA_ENTRADA is not among the columns, yet the select must keep returning it:
    // NotaEntradaAtual reads it from the current row to tell both dialogs which invoice was
    // picked.
    grdNotaEntrada = GradeLeitura("grdNotaEntrada", notas, DS_NotaEntrada.get(),
                                  {{"NOTA_ENTRADA", "Nota Entrada"},
                                   {"ESPECIE", "Espécie"},
                                   {"SERIE", "Série"},
                                   {"DATA_ENTRADA", "Data Entrada"},
                                   {"DATA_EMISSAO", "Data Emissão"},
                                   {"DESC_CATEGORIA", "Categoria"},
                                   {"VALOR_TOTAL", "Valor Total"},
                                   {"VALOR_PAGO", "Valor Pago"},
                                   {"ADIANTAMENTO", "Valor Adiantamento"},
                                   {"ORDEM_COMPRA", "Ordem Compra"}});
    v->addWidget(grdNotaEntrada, 1);
    lblTotalNotaEntrada = rodape("lblTotalNotaEntrada", notas, v);
    aba->addWidget(notas, 1);

    auto* baixas =
        new plat::GroupBox(QStringLiteral("gbTipoBaixa"), QStringLiteral("Tipo Baixa"), TabSheet6);
    auto* b = new QVBoxLayout(baixas);
    grdTipoBaixa = GradeLeitura("grdTipoBaixa", baixas, DS_TipoBaixa.get(),
                                {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                 {"NUMERO_TITULO", "Número"},
                                 {"RAZAO_SOCIAL", "Fornecedor"},
                                 {"DATA_BAIXA", "Data Baixa"},
                                 {"VALOR_PAGO", "Valor Pago"}});
    b->addWidget(grdTipoBaixa, 1);
    lblTotalTipoBaixa = rodape("lblTotalTipoBaixa", baixas, b);
    aba->addWidget(baixas, 1);
    ControlesDocumentos.insert(ControlesDocumentos.end(), {grdNotaEntrada, grdTipoBaixa});

    B_VencimentosNotaEntrada->onClick = [this](QWidget&) { B_VencimentosNotaEntradaClick(); };
    B_AnexosNotaEntrada->onClick = [this](QWidget&) { B_AnexosNotaEntradaClick(); };
    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenuNotaEntrada"), grdNotaEntrada);
    popup->addItem(QStringLiteral("Vencimentos1"), QStringLiteral("Vencimentos"), {},
                   [this] { B_VencimentosNotaEntradaClick(); });
    plat::attachPopup(grdNotaEntrada, popup);
    // A double click in either grid goes to B_ModificaAnexosClick, not to this block's own Anexos
    // button, which has a separate handler.
    for (plat::DBGrid* g : {grdNotaEntrada, grdTipoBaixa})
        g->onDblClick = [this](QWidget&) { B_ModificaAnexosClick(); };
}

// Prepares what depends on the rows just read. The footer adds up VALOR_PAGO, not VALOR_TOTAL,
// since an invoice can appear more than once: one of 1,000.00 with due-date rows of 400.00 and
// 600.00 paid by this title fills two lines, both with a Valor Total of 1,000.00. Summing the paid
// column gives 1,000.00, while summing the totals would give 2,000.00.
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterOpen(plat::DataSet& d) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
        d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(kFormatoValor);
    B_AnexosNotaEntrada->setEnabled(!d.isEmpty());
    mostraSoma(lblTotalNotaEntrada, d, "VALOR_PAGO");
}

// Returns a null value when the query is closed or has no rows, so callers have to test isNull
// before using the key.
plat::Value TF_Titulo_Pagar_Detalhe::NotaEntradaAtual() const {
    plat::Query& q = *Q_NotaEntrada;
    if (!q.active() || q.isEmpty())
        return {};
    return q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value();
}

void TF_Titulo_Pagar_Detalhe::B_VencimentosNotaEntradaClick() {
    const plat::Value nota = NotaEntradaAtual();
    // A null key means there is no current invoice; a key below 1 is turned away too, so a 0 does
    // not open the dialog. The null test comes first, so toInt runs only on a real value.
    if (nota.isNull() || nota.toInt() < 1)
        return;
    auto* f = plat::Form::create<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this);
    try {
        f->pb_Sequencial_Nota_Entrada = nota;
        f->showModal();
    } catch (...) {
        // Releases the dialog on the failing path as well, then rethrows the same exception so the
        // caller still sees its original type.
        f->release();
        throw;
    }
    f->release();
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick() {
    // The button's state goes back to the last opening of the query. NotaEntradaAtual then asks
    // again, which covers a query closed since then.
    if (!B_AnexosNotaEntrada->isEnabled())
        return;
    const plat::Value nota = NotaEntradaAtual();
    if (nota.isNull())
        return;
    auto* f = plat::Form::create<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(this);
    try {
        // AbreAnexos belongs to the dialog, so the form must exist before it is known whether the
        // invoice has attachments. It also has to run before showModal: a false result leads to
        // the message, and the form is released without having been shown.
        if (f->AbreAnexos(nota))
            f->showModal();
        else
            plat::messageDlg(
                QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."),
                plat::MsgType::Warning, plat::Btn::Ok);
    } catch (...) {
        f->release();
        throw;
    }
    f->release();
}

}  // namespace payables
