/*
 * Builds a series of instalments from the title open in the detail form. Prepara and FormShow set
 * the starting inputs, and B_OKClick then runs the loop: due date, checks, new key, value, number
 * and finally gravaParcela. Each instalment is written in its own batch before the next one is
 * worked out, and the later steps count on that, since restoDaNota and existeNumero read the
 * stored titles. Leaving the loop early therefore leaves the instalments already written in place.
 */
#include "payables/U_GerarParcelasContasPagar.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "core/Value.h"
#include "db/Database.h"
#include "db/Query.h"
#include "frame/Parcelas.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "payables/NumeroParcela.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// Copies the source row inside the database, so what this form does not set comes over as stored.
// The column list and the SELECT list match by position and must be changed together. Both due
// date columns receive the same date. Only origin 'P' takes emission and local company from the
// parameters; the casts give the server a type for parameters that stand alone in the SELECT or in
// a comparison.
const char* kSqlInsereParcela = R"SQL(
INSERT INTO TALDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL,
       DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO,
       DATA_EMISSAO, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA,
       DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS,
       CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO,
       DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS,
       OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR,
       DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR,
       DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA,
       FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO)
SELECT /*PRG #6123*/ :NOVO, CAST(:VENCIMENTO AS TIMESTAMP), CAST(:VENCIMENTO AS TIMESTAMP),
       :VALOR, :NUMERO_TITULO, CAST(:ORIGEM AS VARCHAR), :CODIGO_USUARIO, SESSION_USER,
       CASE WHEN CAST(:ORIGEM AS VARCHAR) = 'P' THEN CAST(:EMISSAO AS TIMESTAMP) ELSE DATA_EMISSAO END,
       CASE WHEN CAST(:ORIGEM AS VARCHAR) = 'P' THEN CAST(:LOCAL AS NUMERIC)
            ELSE CODIGO_EMPRESA_LOCAL END,
       CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA,
       DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS,
       CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO,
       DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS,
       OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR,
       DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR,
       DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA,
       FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO
  FROM TALDA_FIN.TITULO_PAGAR
 WHERE SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE)SQL";

// One of the source's cost rows copied to the instalment with its new value.
const char* kSqlCopiaCusto = R"SQL(
INSERT INTO TALDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,
       CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ORIGEM, ID_HISTORICO)
SELECT NEXTVAL('TALDA_FIN.SQ_CUSTO_TITULO_PAGAR'), :NOVO, C.CODIGO_OBJETO_CUSTO,
       C.CODIGO_EMPENHO, :VALOR, C.ORIGEM, C.ID_HISTORICO
  FROM TALDA_FIN.CUSTO_TITULO_PAGAR C
 WHERE C.ID_CUSTO_TITULO_PAGAR = :ID)SQL";

// Reads the current record of the list's query, the one the detail is showing. Moving that query's
// cursor while this form works would change the source title.
plat::Field& doTitulo(TF_Titulo_Pagar_Detalhe* d, const char* nome) {
    return d->lista()->Q_TituloPagar->fieldByName(QString::fromLatin1(nome));
}

}  // namespace

// Builds the controls first and connects the handlers afterwards, so filling in the initial texts
// and choices here runs none of this form's own handlers.
TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe)
    : forms::TF_Single_Form(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    B_OK = ToolBar1->insertButton(QStringLiteral("B_OK"), QStringLiteral("&OK"),
                                  QStringLiteral("Grava e fecha a tela"), B_Sair);
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    // Returns the label it places, as Label4 and Label7 are kept for later changes while the first
    // one is not.
    auto rotulo = [&](const char* nome, const QString& texto, int l, int c) {
        auto* x = new plat::Label(QString::fromLatin1(nome), texto, painel);
        g->addWidget(x, l, c);
        return x;
    };
    rotulo("Label1", QStringLiteral("Parcelas"), 0, 0);
    Edit1 = new plat::Edit(QStringLiteral("Edit1"), painel);
    g->addWidget(Edit1, 0, 1);
    rgPrazo = new plat::RadioGroup(QStringLiteral("rgPrazo"), QString(), painel);
    // The order of these items is a contract: rgPrazoClick and vencimento test the positions 0, 1
    // and 2, not the texts.
    rgPrazo->setItems(
        {QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")},
        3);
    g->addWidget(rgPrazo, 1, 0, 1, 4);
    cxDateEdit1 = new plat::DateEdit(QStringLiteral("cxDateEdit1"), painel);
    edtDiaFixo = new plat::Edit(QStringLiteral("edtDiaFixo"), painel);
    Edit2 = new plat::Edit(QStringLiteral("Edit2"), painel);
    Edit2->setText(QStringLiteral("30"));
    g->addWidget(cxDateEdit1, 2, 0);
    g->addWidget(edtDiaFixo, 2, 1);
    g->addWidget(Edit2, 2, 2);
    cxRadioGroup1 = new plat::RadioGroup(QStringLiteral("cxRadioGroup1"), QString(), painel);
    // Position 1, the forecast, is what B_OKClick and gravaParcela test to store origin 'P' with
    // the panel's company and emission date.
    cxRadioGroup1->setItems({QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")}, 2);
    g->addWidget(cxRadioGroup1, 3, 0, 1, 4);
    pnlPrevisao = new plat::Panel(QStringLiteral("pnlPrevisao"), painel);
    auto* p = new QHBoxLayout(pnlPrevisao);
    p->addWidget(new QLabel(QStringLiteral("Local"), pnlPrevisao));
    EditEmpresaLocal = new plat::Edit(QStringLiteral("EditEmpresaLocal"), pnlPrevisao);
    p->addWidget(EditEmpresaLocal);
    B_Local = new plat::SpeedButton(QStringLiteral("B_Local"), QStringLiteral("..."), pnlPrevisao);
    p->addWidget(B_Local);
    lbEmpresaLocal = new plat::Label(QStringLiteral("lbEmpresaLocal"), QString(), pnlPrevisao);
    p->addWidget(lbEmpresaLocal, 1);
    p->addWidget(new QLabel(QStringLiteral("Emissão"), pnlPrevisao));
    cxDateEdit2 = new plat::DateEdit(QStringLiteral("cxDateEdit2"), pnlPrevisao);
    p->addWidget(cxDateEdit2);
    g->addWidget(pnlPrevisao, 4, 0, 1, 4);
    Label4 = rotulo("Label4", QStringLiteral("Valor Parcela"), 5, 0);
    Label7 = rotulo("Label7", QString(), 5, 1);
    pnlValorContrato = new plat::Panel(QStringLiteral("pnlValorContrato"), painel);
    auto* c = new QHBoxLayout(pnlValorContrato);
    c->addWidget(new QLabel(QStringLiteral("Valor Contrato"), pnlValorContrato));
    c->addWidget(new QLabel(QStringLiteral("Valor Total Parcela"), pnlValorContrato));
    g->addWidget(pnlValorContrato, 6, 0, 1, 4);
    bodyLayout()->addWidget(painel, 1);

    rgPrazo->onClick = [this](QWidget&) { rgPrazoClick(); };
    cxRadioGroup1->onClick = [this](QWidget&) { cxRadioGroup1Click(); };
    Edit1->onExit = [this](QWidget&) { Edit1Exit(); };
    EditEmpresaLocal->onExit = [this](QWidget&) { EditEmpresaLocalExit(); };
    // One search shared by the button and the F3 key; both handlers hold their own copy of the
    // lambda, which captures just the form.
    auto local = [this] {
        frame::PesquisaCampo c;
        c.edit = EditEmpresaLocal;
        // Limits the choice to the companies in EMPRESAS_PERMITIDAS; the first column, the code,
        // is the one expected back in the edit.
        c.sql = QStringLiteral(
            "SELECT /*PRG #6123*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão "
            "Social\" FROM TALDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT "
            "P.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS P)");
        c.dialogo = frame::PesquisaDialogo::Global2;
        const plat::Value v = frame::PesquisaValor(c);
        // A null result means nothing was picked, so the typed code stays.
        if (v.isNull())
            return;
        EditEmpresaLocal->setText(v.toString());
        // Called by hand because setting the text does not move the focus, and the company name
        // would otherwise stay that of the former code.
        EditEmpresaLocalExit();
    };
    B_Local->onClick = [local](QWidget&) { local(); };
    EditEmpresaLocal->onKeyDown = [local](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // The key arrives by reference; zero marks F3 as used up.
            key = 0;
            local();
        }
    };
    B_OK->onClick = [this](QWidget&) { B_OKClick(); };
    resize(520, 300);
}

// Must run before the form is shown, as FormShow normalises the count set here and leaves mode and
// dates alone. The first date is kept twice: in the editable field and in inicio_, which B_OKClick
// falls back on when the field holds no valid date.
void TF_GerarParcelasContasPagar::Prepara(plat::Currency valor, const QDateTime& primeiraData) {
    Edit1->setText(QStringLiteral("1"));
    Label7->setCaption(plat::fmt::formatFloat(QStringLiteral("##,###,##0.00"), valor));
    inicio_ = primeiraData.date();
    cxDateEdit1->setDate(inicio_);
    pnlValorContrato->setVisible(false);
    rgPrazo->setItemIndex(2);
    // Brings the visible input in line with the days mode. Position 2 does not reload the date, so
    // the start date set above survives.
    rgPrazoClick();
}

// Resets what belongs to one use of the form: no key made yet, origin kept from the source,
// forecast panel hidden. The count is rewritten as a plain number, so " 03 " becomes "3"; text
// that is not an integer stays as it is for B_OKClick to judge.
void TF_GerarParcelasContasPagar::FormShow() {
    forms::TF_Single_Form::FormShow();
    bool inteiro = false;
    const qint64 n = Edit1->text().trimmed().toLongLong(&inteiro);
    if (inteiro)
        Edit1->setText(QString::number(n));
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    pnlPrevisao->setVisible(false);
}

// Shows the one input that belongs to the chosen mode. Choosing the fixed date also reloads the
// original due date over whatever was typed. The hidden date field keeps its value and still
// serves as the start date in the other two modes.
void TF_GerarParcelasContasPagar::rgPrazoClick() {
    const int i = rgPrazo->itemIndex();
    if (i == 0)
        cxDateEdit1->setDate(doTitulo(detalhe_, "DATA_VENCIMENTO_ORIGINAL").asDateTime().date());
    cxDateEdit1->setVisible(i == 0);
    edtDiaFixo->setVisible(i == 1);
    Edit2->setVisible(i == 2);
}

// Switching to the forecast loads the source's local company, its name and the emission date as
// proposals, replacing what was typed before. Switching back just hides the panel, since its
// values are read only while the forecast is chosen.
void TF_GerarParcelasContasPagar::cxRadioGroup1Click() {
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    pnlPrevisao->setVisible(previsao);
    if (!previsao)
        return;
    EditEmpresaLocal->setText(doTitulo(detalhe_, "CODIGO_EMPRESA_LOCAL").asString());
    lbEmpresaLocal->setCaption(doTitulo(detalhe_, "RAZAO_SOCIAL_LOCAL").asString());
    cxDateEdit2->setDate(doTitulo(detalhe_, "DATA_EMISSAO").asDateTime().date());
}

// Refreshes the company name next to the code; the code is turned into a number for the lookup.
void TF_GerarParcelasContasPagar::EditEmpresaLocalExit() {
    const QString codigo = EditEmpresaLocal->text().trimmed();
    if (codigo.isEmpty())
        return;
    lbEmpresaLocal->setCaption(
        frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), plat::Value(codigo).toInt())
            .toString());
}

// Catches just an empty count. A zero or negative count is stopped later, in B_OKClick.
void TF_GerarParcelasContasPagar::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Digite a quantidade de parcelas !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        // Ends the exit event by exception, after the message above has already told the user why.
        throw plat::SilentAbort();
    }
    Label4->setVisible(true);
}

// ------------------------------------------------------------------ generation

QDate TF_GerarParcelasContasPagar::vencimento(int i, const QDate& anterior) const {
    // In the days mode each date builds on the one before, so the first instalment already falls
    // one interval after the start. From 10 January with 30 days the dates are 9 February and,
    // when February has 28 days, 11 March.
    switch (rgPrazo->itemIndex()) {
        case 2:
            return anterior.addDays(plat::Value(Edit2->text().trimmed()).toInt());
        case 1: {
            // The day field is shown but the dates follow the start's day.
            plat::Query q;
            q.sql().setText(
                QStringLiteral("SELECT TO_CHAR(ADD_MONTHS(CAST(:INICIO AS DATE), "
                               "CAST(:MESES AS INTEGER)), 'DD/MM/YYYY')"));
            // Counts i months from the start date and not from the previous instalment, so a short
            // month does not pull the later ones back: 31 January gives 28 February for i = 1 in a
            // common year, and 31 March for i = 2.
            q.paramByName(QStringLiteral("INICIO")).setAsDateTime(cxDateEdit1->date().startOfDay());
            q.paramByName(QStringLiteral("MESES")).setAsInteger(i);
            q.open();
            // This pattern must match the one in TO_CHAR above, or the text would not parse and
            // the date would be invalid.
            return QDate::fromString(q.field(0).asString(), QStringLiteral("dd/MM/yyyy"));
        }
        default:
            // With the fixed date the previous date comes back unchanged, so the whole series
            // falls due on the start date.
            return anterior;
    }
}

// Tells whether the number is taken among titles with the source's company, kind and supplier.
// Those three are read from the stored source row through the join, so the caller passes only the
// number.
bool TF_GerarParcelasContasPagar::existeNumero(const QString& numero) const {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #6123*/ 1 FROM TALDA_FIN.TITULO_PAGAR T JOIN TALDA_FIN.TITULO_PAGAR O "
        "ON O.SEQUENCIAL_TITULO_PAGAR = :CHAVE WHERE T.NUMERO_TITULO = :NUMERO AND "
        "T.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND T.SEQUENCIAL_ESPECIE_TITULO = "
        "O.SEQUENCIAL_ESPECIE_TITULO AND T.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR LIMIT 1"));
    q.paramByName(QStringLiteral("CHAVE"))
        .setValue(doTitulo(detalhe_, "SEQUENCIAL_TITULO_PAGAR").value());
    q.paramByName(QStringLiteral("NUMERO")).setAsString(numero);
    q.open();
    return !q.isEmpty();
}

// What the entry note still lacks: its total less all titles tied to it, the source and the
// instalments already stored included. For a note of 100.00, a source of 33.33 and one stored
// instalment of 33.33, it returns 33.34. A source without a note finds no row and gives zero.
plat::Currency TF_GerarParcelasContasPagar::restoDaNota() const {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #6123*/ N.VALOR_TOTAL - (SELECT COALESCE(SUM(T.VALOR), 0) FROM "
        "TALDA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
        "FROM TALDA_MAT.NOTA_ENTRADA N JOIN TALDA_FIN.TITULO_PAGAR O ON "
        "O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA WHERE O.SEQUENCIAL_TITULO_PAGAR = "
        ":CHAVE"));
    q.paramByName(QStringLiteral("CHAVE"))
        .setValue(doTitulo(detalhe_, "SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
    return q.isEmpty() ? plat::Currency() : q.field(0).asCurrency();
}

// Writes one instalment with its cost rows. The costs are read and recalculated first, then
// everything goes to the database in a single batch. An exception from the batch passes to the
// caller and skips FimDoBloco.
void TF_GerarParcelasContasPagar::gravaParcela(qint64 novaChave, const QDate& data,
                                               plat::Currency valor, const QString& origem) {
    const plat::Value fonte = doTitulo(detalhe_, "SEQUENCIAL_TITULO_PAGAR").value();
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    std::vector<plat::Database::Statement> bloco;
    // Comes first in the batch because the cost rows carry the key it creates. Emission and local
    // company are bound in either mode: when the origin is kept and the source is itself 'P', the
    // SQL takes the parameters, which then hold the source's own values, so the copy still agrees
    // with it.
    bloco.push_back(plat::Database::Statement::bound(
        QString::fromUtf8(kSqlInsereParcela),
        {{QStringLiteral("NOVO"), plat::Value(novaChave)},
         {QStringLiteral("VENCIMENTO"), plat::Value(data.startOfDay())},
         {QStringLiteral("VALOR"), plat::Value(valor)},
         {QStringLiteral("NUMERO_TITULO"), plat::Value(v_numero_titulo)},
         {QStringLiteral("ORIGEM"), plat::Value(origem)},
         {QStringLiteral("CODIGO_USUARIO"), plat::Value(frame::CodigoUsuarioAtual())},
         {QStringLiteral("EMISSAO"), previsao ? plat::Value(cxDateEdit2->date().startOfDay())
                                              : doTitulo(detalhe_, "DATA_EMISSAO").value()},
         {QStringLiteral("LOCAL"), previsao ? plat::Value(EditEmpresaLocal->text().trimmed())
                                            : doTitulo(detalhe_, "CODIGO_EMPRESA_LOCAL").value()},
         {QStringLiteral("ORIGEM_CHAVE"), fonte}}));
    // The source's rows in key order; only the last ones move, never below zero.
    plat::Query c;
    // The NOT EXISTS makes the result empty when the new title already has cost rows, so they are
    // not copied on top of existing ones.
    c.sql().setText(QStringLiteral(
        "SELECT ID_CUSTO_TITULO_PAGAR, VALOR FROM TALDA_FIN.CUSTO_TITULO_PAGAR WHERE "
        "SEQUENCIAL_TITULO_PAGAR = :CHAVE AND NOT EXISTS (SELECT 1 FROM "
        "TALDA_FIN.CUSTO_TITULO_PAGAR X WHERE X.SEQUENCIAL_TITULO_PAGAR = :NOVO) "
        "ORDER BY ID_CUSTO_TITULO_PAGAR"));
    c.paramByName(QStringLiteral("CHAVE")).setValue(fonte);
    c.paramByName(QStringLiteral("NOVO")).setAsInteger(novaChave);
    c.open();
    // Ids and values are filled in step, so position i in both stands for the same cost row.
    std::vector<plat::Value> ids;
    std::vector<plat::Currency> valores;
    for (c.first(); !c.eof(); c.next()) {
        ids.push_back(c.field(0).value());
        valores.push_back(c.field(1).asCurrency());
    }
    // Fits the source's cost values to the instalment's value. The loop below reads novos by the
    // positions of ids, so the result must hold at least one value per source row.
    const std::vector<plat::Currency> novos = CustosDaParcela(valores, valor);
    for (size_t i = 0; i < ids.size(); ++i)
        bloco.push_back(plat::Database::Statement::bound(
            QString::fromUtf8(kSqlCopiaCusto), {{QStringLiteral("NOVO"), plat::Value(novaChave)},
                                                {QStringLiteral("VALOR"), plat::Value(novos[i])},
                                                {QStringLiteral("ID"), ids[i]}}));
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    db.executeBatch(bloco, nullptr);
    // Reached only once the batch has gone through.
    detalhe_->FimDoBloco();
}

// Checks run in every round and come before the key is drawn, so a refused input uses up no
// sequence value. A failed check, a taken number or an exception ends the series at that point,
// and the success message appears only after the last instalment is stored.
void TF_GerarParcelasContasPagar::B_OKClick() {
    if (plat::messageDlg(QStringLiteral("Confirma a criação das parcelas?"),
                         plat::MsgType::Information, plat::Btn::YesNo) != plat::mrYes)
        return;
    TF_Titulo_Pagar_Detalhe& d = *detalhe_;
    plat::Query& t = *d.lista()->Q_TituloPagar;
    // Saves pending edits of an unpaid title first, because the instalments are copied from the
    // stored row and not from the screen. A return is saved through Gravar, other titles through
    // Grava.
    if (d.AtivaOuDesativa && doTitulo(detalhe_, "DATA_BAIXA").isNull() && t.editing()) {
        if (d.Devolucao())
            d.Gravar(t);
        else
            d.Grava();
    }
    const qint64 n = frame::QuantidadeParcelas(Edit1->text());
    if (n <= 0) {
        if (Edit1->isVisible())
            Edit1->setFocus();
        return;
    }
    // Read after the save and before the loop, so that the whole series starts from one value,
    // origin and number.
    const plat::Currency v = doTitulo(detalhe_, "VALOR").asCurrency();
    const QString origemFonte = doTitulo(detalhe_, "ORIGEM").asString();
    const QString numeroFonte = doTitulo(detalhe_, "NUMERO_TITULO").asString();
    qint64 base = 0;
    NumeroDividido partes;
    QDate data = cxDateEdit1->date();
    if (!data.isValid())
        data = inicio_;
    for (qint64 i = 1; i <= n; ++i) {
        // The result is carried into the next round; the days mode adds its interval to it.
        data = vencimento(int(i), data);
        const QString origem = cxRadioGroup1->itemIndex() == 1 ? QStringLiteral("P") : origemFonte;
        if (!d.Verifica_Rateio())
            return;
        if (cxRadioGroup1->itemIndex() == 1) {
            if (EditEmpresaLocal->text().trimmed().isEmpty()) {
                plat::messageDlg(QStringLiteral("É necessário informar a Empresa Local!  "),
                                 plat::MsgType::Error, plat::Btn::Ok);
                return;
            }
            if (!cxDateEdit2->date().isValid()) {
                plat::messageDlg(QStringLiteral("É necessário informar data de Emissão!  "),
                                 plat::MsgType::Error, plat::Btn::Ok);
                return;
            }
        }
        // The key is drawn from the sequence here because the title row and its cost rows both
        // need it before anything is inserted.
        const qint64 novaChave =
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_TITULO_PAGAR"));
        v_new_sequencial = double(novaChave);
        plat::Currency w = v;
        // The last instalment takes up what the note still lacks, which absorbs rounding: two
        // instalments of a 33.33 source on a note of 100.00 become 33.33 and 33.34. A remainder of
        // zero or less keeps the source's value. Forecasts are left out and keep the source's
        // value throughout.
        if (origem != QLatin1String("P") && i == n) {
            const plat::Currency resto = restoDaNota();
            if (resto > plat::Currency()) {
                w = resto;
                Label7->setCaption(plat::fmt::formatFloat(QStringLiteral("##,###,##0.00"), w));
            }
        }
        // Numbering goes on from the source's own instalment part: "2" gives 3, 4, 5 for three
        // instalments. A part that is empty or not a number starts the series at 1. The split is
        // done once and reused for the later rounds.
        if (i == 1) {
            partes = DivideNumeroTitulo(numeroFonte);
            bool inteiro = false;
            const qint64 parcela = partes.parcela.toLongLong(&inteiro);
            base = inteiro ? parcela + 1 : 1;
        } else {
            ++base;
        }
        v_numero_titulo = NumeroDaParcela(partes, base);
        // Tested just before storing, so it also sees the instalments written in earlier rounds.
        if (existeNumero(v_numero_titulo)) {
            plat::messageDlg(QStringLiteral("Operação não permitida! Já existe um título a pagar "
                                            "com este mesmo número, fornecedor, espécie e "
                                            "empresa!"),
                             plat::MsgType::Warning, plat::Btn::Ok);
            return;
        }
        try {
            gravaParcela(novaChave, data, w, origem);
        } catch (...) {
            // Clears the key, as this instalment was not stored, and rethrows the same exception
            // for the caller to report.
            v_new_sequencial = 0;
            throw;
        }
    }
    plat::messageDlg(QStringLiteral("Parcelas geradas com sucesso !"), plat::MsgType::Information,
                     plat::Btn::Ok);
    if (Edit1->isVisible())
        Edit1->setFocus();
}

}  // namespace payables
