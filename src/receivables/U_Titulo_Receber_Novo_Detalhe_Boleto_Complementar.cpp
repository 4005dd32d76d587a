/*
 * Converts the title open in the detail form into a complementary title, undoes that conversion,
 * and shows or prints the new title's boleto. The detail's MainTable supplies the source title
 * throughout, so it must be open before the form does its work. FormShow copies the title's data
 * into the fields, the exit handlers keep code, description and hidden account key in step, and
 * B_GravarClick runs the database function that converts or undoes. After either one the session
 * is committed and Q_TituloReceberGerado is reopened; its row decides the buttons. A second,
 * read-only form shows that row through the same data source.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <QGridLayout>
#include <QLabel>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_PlugBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "ui/Clock.h"
#include "ui/DataControls.h"
#include "ui/Dialogs.h"
#include "ui/ModalDriver.h"

namespace boleto {

// The constructor stores the form here and the destructor clears it, but the destructor does so
// only if the pointer still names the form being destroyed.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar*
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

namespace {

// The title a conversion made from the current one (origin 'O' in a
// conversion whose destination 'D' it is), with the names the detail shows.
const char* const kSqlTituloGerado = R"SQL(SELECT /*PRG# 9070*/ T.SEQUENCIAL_TITULO_RECEBER,
       T.CODIGO_EMPRESA_LOCAL || ' - ' || EL.RAZAO_SOCIAL EMPRESA_LOCAL,
       T.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA,
       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO ESPECIE_TITULO,
       T.NUMERO_TITULO,
       T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE,
       T.CODIGO_CLIENTE_EMITENTE EMITENTE,
       T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL REPRESENTANTE,
       T.CODIGO_EMPENHO || ' - ' || EMP.DESCRICAO EMPENHO,
       T.CODIGO_OBJETO_CUSTO OBJETO_CUSTO,
       T.ID_ESPECIE_COBRANCA,
       T.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA,
       T.CODIGO_BANCO || ' - ' || B.NOME BANCO,
       T.SEQUENCIAL_CONTA_CORRENTE,
       CC.NUMERO_CONTA || ' - ' || CC.NOME CONTA_CORRENTE,
       T.BANCO_CORRESPONDENTE,
       T.SEQ_CONTA_CORRESPONDENTE,
       CCC.NUMERO_CONTA NUMERO_CONTA_CORRES,
       CC.NUMERO_CONTA,
       I.DESCRICAO MOEDA,
       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO,
       T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.ABATIMENTO,
       PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, LOCALTIMESTAMP(0)) VALOR_ATUALIZADO,
       T.NUMERO_TITULO_BANCO,
       SUBSTR(T.OBSERVACAO, 1, 250) OBSERVACAO
  FROM TALDA_FIN.TITULO_RECEBER T
  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN TALDA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
  LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
  LEFT JOIN TALDA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO
  LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE
  LEFT JOIN TALDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN (
       SELECT D.SEQUENCIAL_TITULO_RECEBER
         FROM TALDA_FIN.ITEM_CONVERSAO_RECEBER O
         JOIN TALDA_FIN.ITEM_CONVERSAO_RECEBER D
           ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO AND D.TIPO_ITEM = 'D'
        WHERE O.TIPO_ITEM = 'O'
          AND O.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER))SQL";

// The title number split at the company's instalment separator ("/" and "-"
// count as it): the text before the first separator, the instalment (between
// the first and the third) and the text after the third.
const char* const kSqlNumeroTitulo = R"SQL(SELECT /*PRG# 9070*/ PREFIXO, SUFIXO,
       CASE WHEN PARCELA_TEXTO = '' THEN 1 ELSE CAST(PARCELA_TEXTO AS NUMERIC) END PARCELA, SEPARADOR
  FROM (SELECT SPLIT_PART(N, S, 1) PREFIXO,
               REGEXP_REPLACE(SPLIT_PART(N, S, 2) || SPLIT_PART(N, S, 3), '[^0-9]', '', 'g') PARCELA_TEXTO,
               ARRAY_TO_STRING((STRING_TO_ARRAY(N, S))[4:], S) SUFIXO,
               S SEPARADOR
          FROM (SELECT TRANSLATE(CAST(:NUMERO_TITULO AS VARCHAR), '/-', S || S) N, S
                  FROM (SELECT COALESCE(MAX(P.SEPARADOR_SUFIXO_PARCELA), '-') S
                          FROM TALDA_FIN.PARAMETROS P
                         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) X) Y) Z)SQL";

// Finds whether a candidate number is in use. The match covers company, client and title species
// together, so the same number under another client does not count as taken. One row is enough to
// answer, hence the LIMIT.
const char* const kSqlLocalizaTitulo =
    "SELECT /*PRG# 9070*/ NUMERO_TITULO FROM TALDA_FIN.TITULO_RECEBER "
    " WHERE NUMERO_TITULO LIKE :NUMERO_TITULO AND CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "   AND CODIGO_CLIENTE = :CODIGO_CLIENTE "
    "   AND SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO "
    " ORDER BY NUMERO_TITULO LIMIT 1";

// The presence of a row is the whole answer: it means a boleto is stored for the title.
// b_imprimeClick then reprints instead of issuing, and desfaz refuses to undo.
const char* const kSqlVerificaBoleto =
    "SELECT /*PRG# 9070*/ ID_TITULO_RECEBER_BOLETO FROM TALDA_FIN.TITULO_RECEBER_BOLETO "
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

// Turns a null field into an empty string, so callers can join, trim and compare the text without
// testing for null first.
QString textoComplementar(const plat::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

// Reads a typed code as a whole number: " 12 " gives 12, while an empty text or "12a" gives a null
// Value. Callers test that null to tell a missing code from a real one, and the same null goes to
// the database as the parameter.
plat::Value inteiroComplementar(const QString& texto) {
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    return ok ? plat::Value(static_cast<long long>(v)) : plat::Value();
}

// Closing first forces the statement to run again, with beforeOpen binding its parameters afresh.
// An open on a dataset left active would not bring in changes made since.
void reabreComplementar(plat::Query& q) {
    q.close();
    q.open();
}

// Gives access to the detail form the conversion works on, or raises an error when there is none
// or its MainTable is closed. It does not test for an empty table; FormShow does that itself
// before filling the fields.
receivables::TF_Titulo_Receber_Novo_Detalhe& detalheComplementar() {
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = receivables::F_Titulo_Receber_Novo_Detalhe;
    if (!d || !d->MainTable || !d->MainTable->active())
        throw plat::Error(QStringLiteral("Nenhum título a receber está aberto."));
    return *d;
}

// Returns a reference into the live MainTable, so the value is that of the row current at the
// moment of the call. Copy the value if it must outlast a move or a reopen of that table.
plat::Field& tituloComplementar(const char* campo) {
    return detalheComplementar().MainTable->fieldByName(QString::fromLatin1(campo));
}

// The blocks of the conversion ended in COMMIT: the statement, then the
// session's commit, which takes whatever else the session had pending too.
void commitaComplementar() {
    // The database is looked up by name because the queries here are used without a database of
    // their own being set. With no transaction open there is nothing to commit, and the call is
    // skipped.
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    if (db.inTransaction())
        db.commit();
}

}  // namespace

// DS_TituloReceberGerado points at the query held by this form, and b_detalheClick lends it to the
// read-only dialog. The dialog therefore has to be gone before this form is destroyed.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner)
    : forms::TF_Consult_Form5(owner), DS_TituloReceberGerado(&Q_TituloReceberGerado) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setCaption(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    // From here on the global pointer names this form; a form built later takes its place.
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = this;
    B_Localiza->setVisible(false);
    // The save button goes next to b_detalhe. Its caption is more than a label: reabreGerado
    // switches it between "&Gravar" and "&Desfazer", and B_GravarClick reads it to choose the
    // action.
    B_Gravar = ToolBar1->insertButton(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"),
                                      QStringLiteral("Gera o novo título"), b_detalhe);

    auto* dados = new QWidget(body());
    auto* grade = new QGridLayout(dados);
    int linha = 0;
    // Puts a label in column 0 of the current row without moving on. It captures linha by
    // reference, so it must be called before the statement whose linha++ ends the row; called
    // after it, the label would land one row too low.
    auto rotulo = [&](const char* texto) {
        grade->addWidget(new QLabel(QString::fromUtf8(texto), dados), linha, 0);
    };
    lblCliente = new plat::Label(QStringLiteral("lblCliente"), QString(), dados);
    rotulo("Cliente");
    grade->addWidget(lblCliente, linha++, 1, 1, 3);
    edtTitulo = new plat::Edit(QStringLiteral("edtTitulo"), dados);
    rotulo("Título");
    grade->addWidget(edtTitulo, linha++, 1);
    // Builds one code row: edit, search button and description. The edit's name gives the other
    // two theirs: "edtBanco" loses its first three letters, leaving "Banco", which makes
    // "btnBanco" and "txtDescricaoBanco". The pointers are passed by reference, so each call fills
    // the form's own members.
    auto codigo = [&](const char* nome, const char* texto, plat::Edit*& edit,
                      plat::SpeedButton*& botao, plat::Label*& descricao) {
        rotulo(texto);
        edit = new plat::Edit(QString::fromLatin1(nome), dados);
        grade->addWidget(edit, linha, 1);
        const QString base = QString::fromLatin1(nome).mid(3);
        botao = new plat::SpeedButton(QStringLiteral("btn") + base, QStringLiteral("..."), dados);
        grade->addWidget(botao, linha, 2);
        descricao = new plat::Label(QStringLiteral("txtDescricao") + base, QString(), dados);
        grade->addWidget(descricao, linha++, 3);
        // F3 searches when the search button may.
        edit->onKeyDown = [botao](QWidget&, int& key, Qt::KeyboardModifiers) {
            // The handler holds a copy of the button pointer, which is why the button has to be
            // created before this assignment. When edtEspecieCobrancaExit locks the bank it
            // disables btnBanco, and that blocks F3 as well.
            if (key == Qt::Key_F3 && botao->isEnabled()) {
                key = 0;
                botao->click();
            }
        };
    };
    codigo("edtContaContabil", "Conta Contábil", edtContaContabil, btnContaContabil,
           txtDescricaoContaContabil);
    codigo("edtEspecieCobranca", "Espécie Cobrança", edtEspecieCobranca, btnEspecieCobranca,
           txtDescricaoEspecieCobranca);
    codigo("edtBanco", "Banco", edtBanco, btnBanco, txtDescricaoBanco);
    codigo("edtContaCorrente", "Conta Corrente", edtContaCorrente, btnContaCorrente,
           txtDescricaoContaCorrente);
    rotulo("Vencimento");
    edtDataVencimento = new plat::DateEdit(QStringLiteral("edtDataVencimento"), dados);
    grade->addWidget(edtDataVencimento, linha++, 1);
    cxRadioGroupValor =
        new plat::RadioGroup(QStringLiteral("cxRadioGroupValor"), QStringLiteral("Valor"), dados);
    // The order of the items matters: mostraValor and converte take index 0 as the open value and
    // anything else as the updated one. Reordering the captions alone would convert with the wrong
    // value.
    cxRadioGroupValor->setItems({QStringLiteral("Aberto"), QStringLiteral("Atualizado")}, 2);
    // The updated value is the starting choice. It is set before onClick is connected below, so
    // building the form cannot reach mostraValor, which needs an open title.
    cxRadioGroupValor->setItemIndex(1);
    grade->addWidget(cxRadioGroupValor, linha, 0, 1, 2);
    txtValor = new plat::Label(QStringLiteral("txtValor"), QString(), dados);
    grade->addWidget(txtValor, linha++, 3);
    bodyLayout()->addWidget(dados);
    bodyLayout()->addStretch(1);

    B_Gravar->onClick = [this](QWidget&) { B_GravarClick(); };
    b_imprime->onClick = [this](QWidget&) { b_imprimeClick(); };
    b_detalhe->onClick = [this](QWidget&) { b_detalheClick(); };
    cxRadioGroupValor->onClick = [this](QWidget&) { cxRadioGroupValorClick(); };
    btnContaContabil->onClick = [this](QWidget&) { btnContaContabilClick(); };
    btnEspecieCobranca->onClick = [this](QWidget&) { btnEspecieCobrancaClick(); };
    btnBanco->onClick = [this](QWidget&) { btnBancoClick(); };
    btnContaCorrente->onClick = [this](QWidget&) { btnContaCorrenteClick(); };
    edtContaContabil->onExit = [this](QWidget&) { edtContaContabilExit(); };
    edtEspecieCobranca->onExit = [this](QWidget&) { edtEspecieCobrancaExit(); };
    // Enter and exit work as a pair for the bank: enter records the code found in the field, exit
    // compares the new code with it to see whether the bank changed.
    edtBanco->onEnter = [this](QWidget&) { edtBancoEnter(); };
    edtBanco->onExit = [this](QWidget&) { edtBancoExit(); };
    edtContaCorrente->onEnter = [this](QWidget&) { edtContaCorrenteEnter(); };
    edtContaCorrente->onExit = [this](QWidget&) { edtContaCorrenteExit(); };

    Q_NumeroTitulo.sql().setText(QString::fromUtf8(kSqlNumeroTitulo));
    Q_LocalizaTitulo.sql().setText(QString::fromUtf8(kSqlLocalizaTitulo));
    Q_TituloReceberGerado.setName(QStringLiteral("Q_TituloReceberGerado"));
    Q_TituloReceberGerado.sql().setText(QString::fromUtf8(kSqlTituloGerado));
    // Binds the key of the detail's current title at each opening, so a plain reopen follows that
    // title. The cast to Query holds because the handler is attached to a Query.
    Q_TituloReceberGerado.beforeOpen = [](plat::DataSet& d) {
        static_cast<plat::Query&>(d)
            .paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            .setValue(tituloComplementar("CHAVE").value());
    };
    Q_TituloReceberGerado.afterOpen = [this](plat::DataSet&) { Q_TituloReceberGeradoAfterOpen(); };
    Q_VerificaBoleto.sql().setText(QString::fromUtf8(kSqlVerificaBoleto));
    // The registration road takes only titles of a collection species.
    QString plug = SqlParametrosPlugBoleto();
    // The replacement looks for this exact text, line break included. If the join in
    // SqlParametrosPlugBoleto is reworded, nothing matches, the statement stays as it was and the
    // species restriction is lost without an error.
    plug.replace(
        QStringLiteral("ON ec.id_especie_cobranca = tr.id_especie_cobranca\n"),
        QStringLiteral("ON ec.id_especie_cobranca = tr.id_especie_cobranca AND ec.tipo = 'CO'\n"));
    Q_ParametrosPlugBoleto.sql().setText(plug);
    Q_Obs_Banco.sql().setText(SqlObsBancoPlugBoleto());
    Q_SolicitaPlugBoleto.sql().setText(SqlSolicitaPlugBoleto());
    // Takes the bank and the account from the row of Q_ParametrosPlugBoleto, so that query has to
    // be opened first. Opening them in the other order would leave this one without its values.
    Q_Obs_Banco.beforeOpen = [this](plat::DataSet& d) {
        auto& q = static_cast<plat::Query&>(d);
        q.paramByName(QStringLiteral("BANCO"))
            .setValue(Q_ParametrosPlugBoleto.fieldByName(QStringLiteral("CODIGO_BANCO")).value());
        q.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            .setValue(
                Q_ParametrosPlugBoleto.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                    .value());
    };
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() {
    // A newer form may have taken over the global pointer; clearing it without the test would cut
    // that form off.
    if (F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar == this)
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
}

// ------------------------------------------------------------------ showing

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow() {
    forms::TF_Consult_Form5::FormShow();
    // Keeps the statement as the constructor prepared it. b_imprimeClick puts this text back
    // before each run of the query.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.sql().text();
    // Without a title there is nothing to fill in, and tituloComplementar would raise an error on
    // a missing or closed table. The form then opens with empty fields and the button states it
    // already had.
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = receivables::F_Titulo_Receber_Novo_Detalhe;
    if (!d || !d->MainTable || !d->MainTable->active() || d->MainTable->isEmpty())
        return;
    auto t = [](const char* c) { return textoComplementar(tituloComplementar(c)); };
    lblCliente->setCaption(t("CODIGO_CLIENTE") + QStringLiteral(" - ") + t("RAZAO_SOCIAL_CLIENTE"));
    edtContaContabil->setText(t("CODIGO_EMPENHO"));
    txtDescricaoContaContabil->setCaption(t("DESCRICAO_EMPENHO"));
    edtEspecieCobranca->setText(t("ID_ESPECIE_COBRANCA"));
    txtDescricaoEspecieCobranca->setCaption(t("DESCRICAO_ESPECIE_COBRANCA"));
    // A correspondent bank takes precedence over the title's own. Bank code, account number and
    // account key must come from the same pair, because converte checks that the three belong
    // together.
    if (!tituloComplementar("BANCO_CORRESPONDENTE").isNull()) {
        edtBanco->setText(t("BANCO_CORRESPONDENTE"));
        // The name is looked up from the correspondent's code, since NOME_BANCO is used below as
        // the name that goes with CODIGO_BANCO.
        txtDescricaoBanco->setCaption(
            frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                               QStringLiteral("CODIGO_BANCO"), QString(),
                               tituloComplementar("BANCO_CORRESPONDENTE").value())
                .toString());
        edtContaCorrente->setText(t("NUMERO_CONTA_CORRES"));
        v_sequencial_conta_corrente = tituloComplementar("SEQ_CONTA_CORRESPONDENTE").asFloat();
    } else {
        edtBanco->setText(t("CODIGO_BANCO"));
        txtDescricaoBanco->setCaption(t("NOME_BANCO"));
        edtContaCorrente->setText(t("NUMERO_CONTA"));
        v_sequencial_conta_corrente = tituloComplementar("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    }
    // Searches by the account's key and not by its number, because a number can belong to several
    // accounts, a case edtContaCorrenteExit has to handle.
    txtDescricaoContaCorrente->setCaption(
        frame::LookupValue(QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"),
                           QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(),
                           plat::Value(static_cast<long long>(v_sequencial_conta_corrente)))
            .toString());
    // Old and new bank start out equal, so leaving the bank field unchanged does not count as a
    // change and the account shown is kept.
    OldCodBanco = NewCodBanco = edtBanco->text().toDouble();
    mostraValor();
    // The due date proposed is the title's own unless it is missing or already past. With a server
    // date of 15 March, a title due on 10 March gets 15 March, and one due on 20 March keeps 20
    // March. A title due today keeps its date too.
    const QDate hoje = frame::ServerNow().date();
    const plat::Field& vencimento = tituloComplementar("DATA_VENCIMENTO");
    edtDataVencimento->setDate(vencimento.isNull() || vencimento.asDateTime().date() < hoje
                                   ? hoje
                                   : vencimento.asDateTime().date());
    // Leaves its result in v_numero_titulo, which is why the edit is filled after the call. What
    // it proposes can still be changed by the user, and converte sends the text of the edit.
    GeraNumeroTituloComplementar(tituloComplementar("CHAVE").asFloat());
    edtTitulo->setText(v_numero_titulo);
    // Comes last because it sets the buttons: a title converted earlier opens with "&Desfazer" and
    // with detail and print enabled.
    reabreGerado();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(plat::CloseAction& action) {
    // The base class handles the close first; the registration queries are then closed so that the
    // next showing does not start with rows of an earlier title.
    forms::TF_Consult_Form5::FormClose(action);
    fechaQueriesPlugBoleto();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::mostraValor() {
    // Shows the amount that goes with the chosen option, read from the detail's current title.
    // This is display only: converte sends a code for the option, not this number.
    const plat::Field& f = tituloComplementar(
        cxRadioGroupValor->itemIndex() == 0 ? "VALOR_ABERTO" : "VALOR_ATUALIZADO");
    txtValor->setCaption(plat::fmt::formatFloat(QStringLiteral("###,###,##0.00"), f.asFloat()));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick() {
    mostraValor();
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::convertido() const {
    // Answers from the last opening of the query, not from the database. Callers that act on it
    // reopen the query beforehand, since another session may have converted or undone in the
    // meantime.
    return Q_TituloReceberGerado.active() && !Q_TituloReceberGerado.isEmpty();
}

// Converted or not is what the database says.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::reabreGerado() {
    reabreComplementar(Q_TituloReceberGerado);
    const bool feito = convertido();
    // The caption records the state for B_GravarClick, so both texts must stay the same as the one
    // compared there. A translated or reworded "&Desfazer" would make the button convert again
    // instead of undoing.
    B_Gravar->setText(feito ? QStringLiteral("&Desfazer") : QStringLiteral("&Gravar"));
    B_Gravar->setEnabled(true);
    // Detail and print both need the generated title's row, so they are available just while there
    // is one.
    b_detalhe->setEnabled(feito);
    b_imprime->setEnabled(feito);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Q_TituloReceberGeradoAfterOpen() {
    // The formats are set after each opening, when the fields exist. findField lets a column that
    // is absent from the statement be passed over instead of raising an error.
    for (const char* c : {"VALOR", "MULTA", "DESCONTO", "ABATIMENTO", "VALOR_ATUALIZADO"})
        if (plat::Field* f = Q_TituloReceberGerado.findField(QString::fromLatin1(c)))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    // Daily interest is often a fraction of a cent: 0.0333 would appear as 0.03 with the two
    // decimals used for the other amounts.
    if (plat::Field* f = Q_TituloReceberGerado.findField(QStringLiteral("MORA_DIARIA")))
        f->setDisplayFormat(QStringLiteral(",0.0000"));
}

// ------------------------------------------------------------------ number

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::GeraNumeroTituloComplementar(
    double titulo) {
    (void)titulo;
    // Read once, as the company stays the same through the search: it selects the instalment
    // separator, takes part in the formatting and limits the test for a taken number.
    const plat::Value empresa = tituloComplementar("CODIGO_EMPRESA").value();
    QString numero = textoComplementar(tituloComplementar("NUMERO_TITULO"));
    // Each number found taken is split again; a title number cannot repeat
    // without end, but a bound keeps a damaged table from looping.
    for (int volta = 0; volta < 1000; ++volta) {
        // Splits the current number and proposes the next instalment. With "-" as separator,
        // "123-2" gives prefix "123" and instalment 2, so 3 is proposed; a plain "123" has no
        // instalment text, counts as 1, and leads to 2. If the proposal is taken, the stored
        // number goes through the same split on the next round.
        Q_NumeroTitulo.close();
        Q_NumeroTitulo.paramByName(QStringLiteral("NUMERO_TITULO")).setAsString(numero);
        Q_NumeroTitulo.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        Q_NumeroTitulo.open();
        const QString prefixo =
            textoComplementar(Q_NumeroTitulo.fieldByName(QStringLiteral("PREFIXO")));
        const QString sufixo =
            textoComplementar(Q_NumeroTitulo.fieldByName(QStringLiteral("SUFIXO")));
        const qint64 parcela = Q_NumeroTitulo.fieldByName(QStringLiteral("PARCELA")).asInteger();
        const QString separador =
            textoComplementar(Q_NumeroTitulo.fieldByName(QStringLiteral("SEPARADOR")));
        Q_NumeroTitulo.close();
        // A number that starts with the separator has no prefix, so the new instalment number
        // stands in for it: "-4" gives instalment 4 and the prefix becomes "5".
        v_numero_titulo = frame::FormataNumeroTituloReceber(
            prefixo.trimmed().isEmpty() ? QString::number(parcela + 1) : prefixo, separador,
            QString(), parcela + 1, empresa.toInt());
        // The suffix is what follows the third separator. "123-2--A" splits into "123", "2", an
        // empty piece and "A", so "/A" is added to the new number.
        if (!sufixo.isEmpty())
            v_numero_titulo += QStringLiteral("/") + sufixo;
        Q_LocalizaTitulo.close();
        Q_LocalizaTitulo.paramByName(QStringLiteral("NUMERO_TITULO")).setAsString(v_numero_titulo);
        Q_LocalizaTitulo.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        Q_LocalizaTitulo.paramByName(QStringLiteral("CODIGO_CLIENTE"))
            .setValue(tituloComplementar("CODIGO_CLIENTE").value());
        Q_LocalizaTitulo.paramByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
            .setValue(tituloComplementar("SEQUENCIAL_ESPECIE_TITULO").value());
        Q_LocalizaTitulo.open();
        const bool existe = !Q_LocalizaTitulo.isEmpty();
        // The number found becomes the starting point of the next round, so the search moves
        // forward from what is stored.
        if (existe)
            numero =
                textoComplementar(Q_LocalizaTitulo.fieldByName(QStringLiteral("NUMERO_TITULO")));
        Q_LocalizaTitulo.close();
        // The first number not found is the result; it already sits in v_numero_titulo.
        if (!existe)
            return;
    }
}

// ------------------------------------------------------------------ convert and undo

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::recusa(QWidget* edit,
                                                                const QString& texto) {
    // Tells the user, moves the focus to the field at fault if one is given, and then throws. It
    // does not return, and callers depend on that: the lines after a call to recusa assume that
    // the check passed.
    plat::messageDlg(texto, plat::MsgType::Warning, plat::Btn::Ok);
    if (edit)
        edit->setFocus();
    // SilentAbort stops the running action without a second message, as the reason has just been
    // shown.
    throw plat::SilentAbort();
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::restricaoEmpresaLocal(
    const QString& contaAlias) const {
    // Without the local company option the result is empty, and the statement then has no
    // EMPRESA_LOCAL parameter. That is why callers look the parameter up with find and bind it
    // only if it is there.
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = receivables::F_Titulo_Receber_Novo_Detalhe;
    if (!d || d->nUtilizaEmpresaLocal != 1)
        return QString();
    // For the alias "CC" this limits the accounts to those of the local company or of its
    // branches. The text begins with AND, so it has to be appended to a statement that already has
    // a WHERE clause.
    return QStringLiteral(" AND (") + contaAlias +
           QStringLiteral(".CODIGO_EMPRESA = :EMPRESA_LOCAL OR ") + contaAlias +
           QStringLiteral(
               ".CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM "
               "TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :EMPRESA_LOCAL))");
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick() {
    // The caption set by reabreGerado decides, so the button does what it says at the moment it is
    // pressed.
    if (B_Gravar->text() == QLatin1String("&Desfazer"))
        desfaz();
    else
        converte();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::converte() {
    // A null here covers both an empty field and text that is not a number. The look-up below then
    // makes sure that the code exists, so from there on banco holds a real bank.
    const plat::Value banco = inteiroComplementar(edtBanco->text());
    if (banco.isNull() ||
        frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("CODIGO_BANCO"),
                           QStringLiteral("CODIGO_BANCO"), QString(), banco)
            .isNull())
        recusa(edtBanco, QStringLiteral("Banco inválido! Verifique!"));
    {
        // The typed number, the bank and the hidden key must describe one account. The key is
        // filled by the exit handler or by the search, so a number whose key was not refreshed
        // finds no row and is refused here, before anything is written.
        plat::Query q;
        q.sql().setText(
            QStringLiteral("SELECT /*PRG# 9070*/ 1 FROM TALDA_FIN.CONTA_CORRENTE CC "
                           "  JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
                           "CC.SEQUENCIAL_AGENCIA "
                           " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND CC.NUMERO_CONTA = "
                           ":NUMERO_CONTA "
                           "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE") +
            restricaoEmpresaLocal(QStringLiteral("CC")));
        q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(banco);
        q.paramByName(QStringLiteral("NUMERO_CONTA"))
            .setAsString(edtContaCorrente->text().trimmed());
        q.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            .setValue(plat::Value(static_cast<long long>(v_sequencial_conta_corrente)));
        // The parameter is in the statement only if restricaoEmpresaLocal added its condition.
        if (plat::Param* p = q.params().find(QStringLiteral("EMPRESA_LOCAL")))
            p->setValue(tituloComplementar("CODIGO_EMPRESA_LOCAL").value());
        q.open();
        if (q.isEmpty())
            recusa(edtContaCorrente,
                   QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
    }
    plat::Query p;
    // The conversion itself is done by a database function called through a SELECT, so opening the
    // query is what runs it. The date is cast so that the argument has the type named in the call.
    p.sql().setText(QStringLiteral(
        "SELECT pkg_titulo_receber.gera_titulo_complementar(:p_sequencial_titulo_receber, "
        ":p_numero_titulo, :p_conta_contabil, :p_especie_cobranca, :p_banco, :p_conta_corrente, "
        "CAST(:p_data_vencimento AS timestamp), :p_origem_processo, :p_tipo_valor)"));
    p.paramByName(QStringLiteral("p_sequencial_titulo_receber"))
        .setValue(tituloComplementar("CHAVE").value());
    p.paramByName(QStringLiteral("p_numero_titulo")).setAsString(edtTitulo->text().trimmed());
    // An empty or non-numeric account code or collection species is passed as null; unlike the
    // bank, neither is checked again at this point.
    p.paramByName(QStringLiteral("p_conta_contabil"))
        .setValue(inteiroComplementar(edtContaContabil->text()));
    p.paramByName(QStringLiteral("p_especie_cobranca"))
        .setValue(inteiroComplementar(edtEspecieCobranca->text()));
    p.paramByName(QStringLiteral("p_banco")).setValue(banco);
    p.paramByName(QStringLiteral("p_conta_corrente"))
        .setValue(plat::Value(static_cast<long long>(v_sequencial_conta_corrente)));
    // An invalid QTime next to a valid date makes Qt use midnight, so the due date carries no time
    // of day.
    p.paramByName(QStringLiteral("p_data_vencimento"))
        .setAsDateTime(QDateTime(edtDataVencimento->date(), QTime()));
    p.paramByName(QStringLiteral("p_origem_processo")).setAsString(v_origem_processo);
    // "VA" goes with index 0, the open value, and "VT" with the updated one. The pairing must
    // match the order of the items in the radio group.
    p.paramByName(QStringLiteral("p_tipo_valor"))
        .setAsString(cxRadioGroupValor->itemIndex() == 0 ? QStringLiteral("VA")
                                                         : QStringLiteral("VT"));
    // The value returned is not read; success is judged from the database after the commit. If
    // open raises an error, the commit below is not reached.
    p.open();
    p.close();
    commitaComplementar();
    reabreGerado();
    // The message depends on the row just read back and shows the key of the new title, so it
    // appears only when the conversion can be found in the database.
    if (convertido())
        plat::messageDlg(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") +
                             textoComplementar(Q_TituloReceberGerado.fieldByName(
                                 QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))),
                         plat::MsgType::Information, plat::Btn::Ok);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::desfaz() {
    if (plat::messageDlg(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // Reads the generated title again after the confirmation, because another session may have
    // changed it while the form or the question was open.
    reabreComplementar(Q_TituloReceberGerado);
    if (convertido()) {
        // Looks for a boleto under the key of the generated title, not of the original one. A
        // stored boleto ends the undo before anything is deleted.
        Q_VerificaBoleto.close();
        Q_VerificaBoleto.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            .setValue(Q_TituloReceberGerado.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
                          .value());
        Q_VerificaBoleto.open();
        const bool impresso = !Q_VerificaBoleto.isEmpty();
        Q_VerificaBoleto.close();
        if (impresso) {
            plat::messageDlg(QStringLiteral("Operação não permitida o boleto já foi impresso!"),
                             plat::MsgType::Error, plat::Btn::Ok);
            return;
        }
    }
    plat::Query p;
    p.sql().setText(QStringLiteral(
        "SELECT pkg_titulo_receber.exclui_titulo_complementar(:p_sequencial_titulo_receber)"));
    // The function receives the original title, the same key that converte passed, and not the
    // title it is to remove.
    p.paramByName(QStringLiteral("p_sequencial_titulo_receber"))
        .setValue(tituloComplementar("CHAVE").value());
    p.open();
    p.close();
    commitaComplementar();
    reabreGerado();
    // Confirms only if the generated title is really gone. Otherwise the button keeps "&Desfazer"
    // and no success is announced.
    if (!convertido())
        plat::messageDlg(QStringLiteral("Conversão desfeita com sucesso!"),
                         plat::MsgType::Information, plat::Btn::Ok);
}

// ------------------------------------------------------------------ the new title's boleto

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(
    double ATituloReceber) {
    // Returns the remittance type of the title's own account. The join leaves out a title without
    // an account, and the result is then empty; b_imprimeClick treats that like any type other
    // than "PM" and "PA".
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 9070*/ CC.TIPO_REMESSA FROM TALDA_FIN.TITULO_RECEBER T "
                       "  JOIN TALDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
                       "T.SEQUENCIAL_CONTA_CORRENTE "
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setValue(plat::Value(static_cast<long long>(ATituloReceber)));
    q.open();
    return q.isEmpty() ? QString() : textoComplementar(q.field(0)).trimmed();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::habilitaQueriesPlugBoleto() {
    // The bank observation is opened second because its beforeOpen reads the row of the first
    // query.
    reabreComplementar(Q_ParametrosPlugBoleto);
    reabreComplementar(Q_Obs_Banco);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto() {
    Q_ParametrosPlugBoleto.close();
    Q_Obs_Banco.close();
    Q_SolicitaPlugBoleto.close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick() {
    receivables::TF_Titulo_Receber_Novo_Detalhe& d = detalheComplementar();
    // Loads the sales parameters of this title's company; the option that lets the user choose the
    // boleto's value is read from them below.
    d.Q_ParametrosVenda->close();
    d.Q_ParametrosVenda->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(tituloComplementar("CODIGO_EMPRESA").value());
    d.Q_ParametrosVenda->open();
    // Printing has to start from the title as it is now. If the conversion has been undone
    // elsewhere there is no row, and the method ends without printing.
    reabreComplementar(Q_TituloReceberGerado);
    if (!convertido())
        return;
    auto g = [this](const char* c) -> plat::Field& {
        return Q_TituloReceberGerado.fieldByName(QString::fromLatin1(c));
    };
    const plat::Value gerado = g("SEQUENCIAL_TITULO_RECEBER").value();
    // A stored boleto splits the work in two: without one, the dialog asks for the data and issues
    // it; with one, it is printed again by the road that the account's remittance type calls for.
    Q_VerificaBoleto.close();
    Q_VerificaBoleto.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(gerado);
    Q_VerificaBoleto.open();
    const bool armazenado = !Q_VerificaBoleto.isEmpty();
    Q_VerificaBoleto.close();

    if (!armazenado) {
        // Here too the correspondent account wins. Key and number are picked by the same test, so
        // both describe the same account when BoletoHomologado examines them.
        const plat::Field& correspondente = g("SEQ_CONTA_CORRESPONDENTE");
        const qint64 conta = correspondente.isNull() ? g("SEQUENCIAL_CONTA_CORRENTE").asInteger()
                                                     : correspondente.asInteger();
        const QString numero = textoComplementar(
            correspondente.isNull() ? g("NUMERO_CONTA") : g("NUMERO_CONTA_CORRES"));
        // The dialog is released on both ways out, after normal use and before an exception is
        // passed on.
        auto* dialogo = plat::Form::create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        try {
            // If the account and species are not accepted, the dialog is not shown and nothing is
            // issued.
            if (frame::BoletoHomologado(numero, true, g("ID_ESPECIE_COBRANCA").asInteger(),
                                        conta)) {
                // The title and the value option must be set before showModal, which does not
                // return until the dialog is closed.
                dialogo->setSequencialTitulo(gerado.toDouble());
                // The choice of value is opened only if the company has a parameter row and
                // DESCONTO_ABATIMENTO_BOLETO is 1 in it; a company without a row gets no choice.
                dialogo->habilitaOpcaoValorDocumento(
                    !d.Q_ParametrosVenda->isEmpty() &&
                    d.Q_ParametrosVenda->fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))
                            .asInteger() == 1);
                dialogo->showModal();
            }
        } catch (...) {
            dialogo->release();
            throw;
        }
        dialogo->release();
        return;
    }

    // The type is taken from the generated title, since its account may differ from the
    // original's. "PM" and "PA" go through the registration service; all other values, an empty
    // one included, use the local printing service at the end.
    const QString tipo = TipoParametrizacao(gerado.toDouble());
    if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
        Q_ParametrosPlugBoleto.close();
        // Puts back the statement saved by FormShow, dropping any change made to it since. If
        // nothing was saved, the text in place is kept.
        Q_ParametrosPlugBoleto.sql().setText(
            FSQLPlugBoleto.isEmpty() ? Q_ParametrosPlugBoleto.sql().text() : FSQLPlugBoleto);
        Q_ParametrosPlugBoleto.paramByName(QStringLiteral("TITULO_RECEBER")).setValue(gerado);
        Q_ParametrosPlugBoleto.paramByName(QStringLiteral("OPCAO_VALOR")).setAsFloat(0);
        // Today's date at midnight: the invalid QTime leaves out the time of day.
        Q_ParametrosPlugBoleto.paramByName(QStringLiteral("DATA_BASE"))
            .setAsDateTime(QDateTime(plat::Clock::now().date(), QTime()));
        Q_ParametrosPlugBoleto.open();
        reabreComplementar(Q_Obs_Banco);
        // A boleto the service already holds is not sent to it again.
        if (!Q_ParametrosPlugBoleto.isEmpty() &&
            textoComplementar(
                Q_ParametrosPlugBoleto.fieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")))
                .trimmed()
                .isEmpty())
            IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco);
        // Opened after the inclusion above, so that the request reads whatever that step has
        // stored for the title.
        Q_SolicitaPlugBoleto.close();
        Q_SolicitaPlugBoleto.paramByName(QStringLiteral("TITULO_RECEBER")).setValue(gerado);
        Q_SolicitaPlugBoleto.open();
        ImprimirLoteBoletosPlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("Print"));
        return;
    }

    // The stored boleto is printed by its title key. The company is set on the service before the
    // call, and the service is released whether or not printing fails.
    auto* servico = plat::Form::create<TF_eDocImpressaoBoleto>(this);
    try {
        servico->Empresa = tituloComplementar("CODIGO_EMPRESA").asFloat();
        servico->ImprimeBoletoGerado(gerado.toDouble(), true);
    } catch (...) {
        servico->release();
        throw;
    }
    servico->release();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick() {
    // The dialog displays this query's current row, so it is refreshed first to avoid showing old
    // amounts.
    reabreComplementar(Q_TituloReceberGerado);
    auto* f = plat::Form::create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(
        this, DS_TituloReceberGerado);
    try {
        f->showModal();
    } catch (...) {
        f->release();
        throw;
    }
    f->release();
}

// ------------------------------------------------------------------ look-ups

plat::Value TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisa(const QString& sql,
                                                                         int coluna) {
    // Every look-up shares this one search form, so statement, parameters and result column are
    // set again for each search. The statement comes first, as its text determines which
    // parameters can be found below. Each parameter is bound only if the statement uses it.
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(sql);
    if (plat::Param* e = p->Query->params().find(QStringLiteral("EMPRESA_LOCAL")))
        e->setValue(tituloComplementar("CODIGO_EMPRESA_LOCAL").value());
    if (plat::Param* e = p->Query->params().find(QStringLiteral("CODIGO_EMPRESA")))
        e->setValue(tituloComplementar("CODIGO_EMPRESA").value());
    // The bank is taken from the field as typed. Without a valid code the parameter is null, and a
    // comparison with null matches no account.
    if (plat::Param* e = p->Query->params().find(QStringLiteral("CODIGO_BANCO")))
        e->setValue(inteiroComplementar(edtBanco->text()));
    // Columns count from 1: the bank search lists name and then code and passes 2, the species
    // search has its code first and passes 1. Changing the order of a SELECT means changing this
    // number too.
    p->ResultField = coluna;
    p->WordSearch = true;
    // Callers take a null result as no choice made and leave their fields alone.
    return p->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick() {
    receivables::TF_Titulo_Receber_Novo_Detalhe& d = detalheComplementar();
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" "
        "FROM TALDA_GER.EMPENHO E JOIN TALDA_GER.GRUPO_EMPENHO G "
        "ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
        "WHERE UPPER(E.DESCRICAO) LIKE :WordSearch AND G.TIPO IN ('R', 'I') "
        "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    // With a unified chart of accounts, the code must also be an account without children in the
    // chart of the title's company or of the company it is a branch of. This clause also brings in
    // the CODIGO_EMPRESA parameter that pesquisa fills.
    if (d.plano_contas_unificado == 1)
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C "
            "WHERE C.CONTA = E.CODIGO_EMPENHO "
            "AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 "
            "AND (C.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) "
            "OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F WHERE "
            "F.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND F.CODIGO_EMPRESA_FILIAL "
            "= CAST(:CODIGO_EMPRESA AS numeric))))");
    // The ordering is added last because the optional clause above still belongs to the WHERE.
    sql += QStringLiteral(" ORDER BY E.CODIGO_EMPENHO");
    const plat::Value v = pesquisa(sql, 2);
    if (v.isNull())
        return;
    edtContaContabil->setText(v.toString());
    edtContaContabil->setFocus();
    // Text set by code has not passed the checks made on leaving the field, so they are run here.
    // A chosen code can still be refused.
    edtContaContabilExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick() {
    // The inner SELECT gives the columns their display names, which the outer WHERE and ORDER BY
    // can then use.
    const plat::Value v = pesquisa(
        QStringLiteral("SELECT * FROM (SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO "
                       "\"Descrição\" FROM TALDA_FIN.ESPECIE_COBRANCA) X "
                       "WHERE UPPER(\"Descrição\") LIKE UPPER(:WordSearch) /* Clausula WHERE */ "
                       "/* Clausula ORDER BY */ ORDER BY \"Descrição\""),
        1);
    if (v.isNull())
        return;
    edtEspecieCobranca->setText(v.toString());
    edtEspecieCobranca->setFocus();
    edtEspecieCobrancaExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick() {
    const plat::Value v = pesquisa(
        QStringLiteral("SELECT * FROM (SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" "
                       "FROM TALDA_FIN.BANCO) X "
                       "WHERE UPPER(\"Nome\") LIKE UPPER(:WordSearch) /* Clausula WHERE */ "
                       "/* Clausula ORDER BY */ ORDER BY \"Nome\""),
        2);
    if (v.isNull())
        return;
    edtBanco->setText(v.toString());
    edtBanco->setFocus();
    edtBancoExit();
}

plat::Value TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(
    int colunaRetorno) {
    // Runs the account search for the bank in the field and, on a choice, sets key, number and
    // name together. A null result leaves all three as they were, and the caller decides whether
    // to clear them.
    const plat::Value v = pesquisa(
        QStringLiteral("SELECT * FROM (SELECT CC.NUMERO_CONTA \"Conta\", CC.NOME \"Nome\", "
                       "B.NOME \"Banco\", A.NOME \"Agência\", CC.SEQUENCIAL_CONTA_CORRENTE ID "
                       "  FROM TALDA_FIN.CONTA_CORRENTE CC "
                       "  JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO "
                       "  LEFT JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
                       "CC.SEQUENCIAL_AGENCIA "
                       " WHERE CC.CODIGO_BANCO = :CODIGO_BANCO") +
            restricaoEmpresaLocal(QStringLiteral("CC")) +
            QStringLiteral(") X WHERE UPPER(\"Nome\") LIKE UPPER(:WordSearch) "
                           "/* Clausula WHERE */ /* Clausula ORDER BY */ ORDER BY \"Nome\""),
        colunaRetorno);
    if (v.isNull())
        return v;
    // The result is stored as the account key, so colunaRetorno must be the ID column, number 5 in
    // this SELECT. Another column would put a number or a name in its place.
    v_sequencial_conta_corrente = v.toDouble();
    // The number and the name come from the row just chosen, columns 1 and 2. They must be read
    // before the shared search form is used again.
    edtContaCorrente->setText(forms::F_PesquisaGlobal->GetResults(1).toString());
    txtDescricaoContaCorrente->setCaption(forms::F_PesquisaGlobal->GetResults(2).toString());
    return v;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick() {
    // No exit check is needed here, as the search has already set key, number and name from one
    // row.
    if (!pesquisaContaCorrente(5).isNull())
        edtContaCorrente->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LimpaContaCorrente() {
    // Number, name and key are cleared together. A key left behind would still point to an account
    // that is no longer on the screen.
    edtContaCorrente->clear();
    txtDescricaoContaCorrente->setCaption(QString());
    v_sequencial_conta_corrente = 0;
}

// ------------------------------------------------------------------ exit checks

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit() {
    // An empty or non-numeric code clears the description and ends without complaint; the
    // remaining checks apply only to a code that was given.
    const plat::Value codigo = inteiroComplementar(edtContaContabil->text());
    if (codigo.isNull()) {
        txtDescricaoContaContabil->setCaption(QString());
        return;
    }
    receivables::TF_Titulo_Receber_Novo_Detalhe& d = detalheComplementar();
    txtDescricaoContaContabil->setCaption(
        frame::LookupValue(QStringLiteral("TALDA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("CODIGO_EMPENHO"), QString(), codigo)
            .toString());
    if (d.plano_contas_unificado == 1)
        d.verifica_conta_contabil(codigo.toDouble());
    plat::Query q;
    // Any setting other than 0 checks the code in the chart of accounts, limited to the company or
    // the one it is a branch of. Setting 0 checks it in EMPENHO, where no company is involved.
    const bool plano = d.plano_contas_unificado != 0;
    if (plano) {
        // The LEFT JOIN keeps an account that has no EMPENHO row, and NVL then counts its type as
        // 1, so it passes the financial test below.
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG# 9070*/ C.ATIVA ATIVO, NVL(E.TIPO_EMPENHO_FINANCEIRO, 1) "
            "TIPO_EMPENHO_FINANCEIRO FROM TALDA_FIS.CONTA_CONTABIL C "
            "LEFT JOIN TALDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA "
            "WHERE C.CONTA = :CODIGO AND (C.CODIGO_EMPRESA = :EMPRESA OR EXISTS (SELECT 1 "
            "FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
            "AND F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) LIMIT 1"));
        q.paramByName(QStringLiteral("EMPRESA"))
            .setValue(tituloComplementar("CODIGO_EMPRESA").value());
    } else {
        q.sql().setText(
            QStringLiteral("SELECT /*PRG# 9070*/ ATIVO, TIPO_EMPENHO_FINANCEIRO FROM "
                           "TALDA_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO"));
    }
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    // A code that does not exist gets the same refusal as a deactivated one. The emptiness test
    // has to come first, since there is no field value to read without a row.
    if (q.isEmpty() || q.fieldByName(QStringLiteral("ATIVO")).asInteger() != 1)
        recusa(edtContaContabil, plano ? QStringLiteral("Conta Contábil Desativada!!")
                                       : QStringLiteral("Empenho Desativado!!"));
    if (q.fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).asInteger() == 0)
        recusa(edtContaContabil,
               plano ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                     : QStringLiteral("Empenho não ativado para Financeiro!!"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit() {
    const plat::Value especie = inteiroComplementar(edtEspecieCobranca->text());
    if (especie.isNull()) {
        txtDescricaoEspecieCobranca->setCaption(QStringLiteral("< Todos >"));
        return;
    }
    // The account belongs to a bank, and the species may be about to set another one, so the old
    // account is dropped before the bank is touched.
    LimpaContaCorrente();
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 9070*/ DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA "
        "  FROM TALDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"));
    q.paramByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setValue(especie);
    q.open();
    txtDescricaoEspecieCobranca->setCaption(
        q.isEmpty() ? QString() : textoComplementar(q.fieldByName(QStringLiteral("DESCRICAO"))));
    // The species dictates the bank when its type is "CO" and the title has no correspondent bank.
    // With a correspondent bank the field stays free, because that bank takes precedence.
    const bool fixaBanco =
        !q.isEmpty() &&
        textoComplementar(q.fieldByName(QStringLiteral("TIPO"))) == QLatin1String("CO") &&
        tituloComplementar("BANCO_CORRESPONDENTE").isNull();
    if (fixaBanco) {
        mora = q.fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).asFloat();
        multa = q.fieldByName(QStringLiteral("MULTA")).asFloat();
        // Setting the text does not run the bank's checks, so the exit handler is called to
        // validate the code and show its name. The enter handler then records the new code as the
        // old one, so the next exit does not see it as another change.
        edtBanco->setText(textoComplementar(q.fieldByName(QStringLiteral("CODIGO_BANCO"))));
        edtBancoExit();
        edtBancoEnter();
    }
    // Runs for both outcomes, so moving from a species that fixes the bank to one that does not
    // opens the field again.
    edtBanco->setEnabled(!fixaBanco);
    btnBanco->setEnabled(!fixaBanco);
    edtBanco->setColor(fixaBanco ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter() {
    // Remembers the code before editing; a text that is not a number counts as 0.
    OldCodBanco = edtBanco->text().toDouble();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit() {
    const plat::Value banco = inteiroComplementar(edtBanco->text());
    // An empty bank or 0 clears the name and stops the action without a message. Being an
    // exception, it also ends a caller such as edtEspecieCobrancaExit.
    if (banco.isNull() || banco.toInt() == 0) {
        txtDescricaoBanco->setCaption(QString());
        throw plat::SilentAbort();
    }
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                           QStringLiteral("CODIGO_BANCO"), QString(), banco);
    if (nome.isNull())
        recusa(edtBanco, QStringLiteral("Banco inválido! Verifique!"));
    txtDescricaoBanco->setCaption(nome.toString());
    NewCodBanco = banco.toDouble();
    // The bank's default account is loaded only if the configuration asks for it and the code
    // changed since the field was entered. Entering with 5 and leaving with 7 loads it; leaving
    // with 5 again keeps the account already chosen.
    if (frame::ConfigValue(QStringLiteral("conta_corrente_titulo_receber")).toString() !=
            QLatin1String("1") ||
        NewCodBanco == OldCodBanco)
        return;
    plat::Query q;
    // The default account is the one the bank's own row points to, which is why the join goes
    // through BANCO and not through the account's bank code.
    q.sql().setText(QStringLiteral("SELECT /*PRG# 9070*/ CC.SEQUENCIAL_CONTA_CORRENTE, "
                                   "CC.NUMERO_CONTA, CC.NOME "
                                   "  FROM TALDA_FIN.BANCO B "
                                   "  JOIN TALDA_FIN.CONTA_CORRENTE CC "
                                   "    ON CC.SEQUENCIAL_CONTA_CORRENTE = "
                                   "B.SEQUENCIAL_CONTA_CORRENTE "
                                   " WHERE B.CODIGO_BANCO = :CODIGO_BANCO") +
                    restricaoEmpresaLocal(QStringLiteral("CC")));
    q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(banco);
    if (plat::Param* p = q.params().find(QStringLiteral("EMPRESA_LOCAL")))
        p->setValue(tituloComplementar("CODIGO_EMPRESA").value());
    q.open();
    // With no default account for the new bank, the fields are emptied so that an account of the
    // previous bank does not stay behind.
    if (q.isEmpty()) {
        LimpaContaCorrente();
        return;
    }
    v_sequencial_conta_corrente =
        q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
    edtContaCorrente->setText(textoComplementar(q.fieldByName(QStringLiteral("NUMERO_CONTA"))));
    txtDescricaoContaCorrente->setCaption(textoComplementar(q.fieldByName(QStringLiteral("NOME"))));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteEnter() {
    OldCodBanco = edtBanco->text().toDouble();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit() {
    const QString numero = edtContaCorrente->text().trimmed();
    // Empty and "0" both mean no account, so the key is reset along with the name.
    if (numero.isEmpty() || numero == QLatin1String("0")) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->setCaption(QString());
        return;
    }
    try {
        plat::Query q;
        // count(*) OVER () puts the total number of matches on each row, so the first row alone
        // tells whether the number is unique within the bank.
        q.sql().setText(QStringLiteral("SELECT /*PRG# 9070*/ CC.SEQUENCIAL_CONTA_CORRENTE, "
                                       "CC.NOME, count(*) OVER () QUANTIDADE "
                                       "  FROM TALDA_FIN.CONTA_CORRENTE CC "
                                       " WHERE CC.CODIGO_BANCO = :CODIGO_BANCO "
                                       "   AND CC.NUMERO_CONTA = :NUMERO_CONTA") +
                        restricaoEmpresaLocal(QStringLiteral("CC")));
        q.paramByName(QStringLiteral("CODIGO_BANCO"))
            .setValue(inteiroComplementar(edtBanco->text()));
        q.paramByName(QStringLiteral("NUMERO_CONTA")).setAsString(numero);
        if (plat::Param* p = q.params().find(QStringLiteral("EMPRESA_LOCAL")))
            p->setValue(tituloComplementar("CODIGO_EMPRESA_LOCAL").value());
        q.open();
        // No match clears the account and one match supplies key and name. With two or more the
        // number cannot decide, and the user picks one in the search below.
        if (q.isEmpty() || q.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() < 2) {
            if (q.isEmpty()) {
                LimpaContaCorrente();
                return;
            }
            v_sequencial_conta_corrente =
                q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
            txtDescricaoContaCorrente->setCaption(
                textoComplementar(q.fieldByName(QStringLiteral("NOME"))));
            return;
        }
        plat::messageDlg(QStringLiteral("Existem várias contas correntes com o número "
                                        "informado..\r Informe a conta corrente desejada na "
                                        "pesquisa a seguir!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        // Closing the search without a choice leaves the number ambiguous, so it is cleared
        // instead of keeping a key that may belong to another account.
        if (pesquisaContaCorrente(5).isNull())
            LimpaContaCorrente();
    } catch (const plat::SilentAbort&) {
        // A deliberate stop must go on to the caller, so it is caught ahead of the general
        // handler, which would otherwise turn it into a cleared account.
        throw;
    } catch (...) {
        LimpaContaCorrente();
    }
}

// ------------------------------------------------------------------ the generated title

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(
    QWidget* owner, plat::DataSource& fonte)
    : forms::TF_Consult_Form5(owner) {
    // The form only displays: search, detail and print are hidden, and the data comes from the
    // caller's data source, which it does not own.
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    setCaption(QStringLiteral("Detalhes Título Receber"));
    B_Localiza->setVisible(false);
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    auto* dados = new QWidget(body());
    auto* grade = new QGridLayout(dados);
    // Pairs each label with a column of kSqlTituloGerado. A column renamed in that statement has
    // to be renamed here as well, and the order of the entries is the order on the screen.
    const struct {
        const char* rotulo;
        const char* campo;
    } campos[] = {{"Chave", "SEQUENCIAL_TITULO_RECEBER"},
                  {"Empresa Local", "EMPRESA_LOCAL"},
                  {"Empresa", "EMPRESA"},
                  {"Espécie Título", "ESPECIE_TITULO"},
                  {"Número", "NUMERO_TITULO"},
                  {"Cliente", "CLIENTE"},
                  {"Emitente", "EMITENTE"},
                  {"Agente", "REPRESENTANTE"},
                  {"Empenho", "EMPENHO"},
                  {"Espécie Cobrança", "ESPECIE_COBRANCA"},
                  {"Banco", "BANCO"},
                  {"Objeto Custo", "OBJETO_CUSTO"},
                  {"Conta Corrente", "CONTA_CORRENTE"},
                  {"Emissão", "DATA_EMISSAO"},
                  {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
                  {"Vencimento", "DATA_VENCIMENTO"},
                  {"Moeda", "MOEDA"},
                  {"Valor", "VALOR"},
                  {"Multa", "MULTA"},
                  {"Mora Diária", "MORA_DIARIA"},
                  {"Desconto", "DESCONTO"},
                  {"Abatimento", "ABATIMENTO"},
                  {"Valor Atualizado", "VALOR_ATUALIZADO"},
                  {"Nº Título Banco", "NUMERO_TITULO_BANCO"},
                  {"Observação", "OBSERVACAO"}};
    int linha = 0;
    for (const auto& c : campos) {
        grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), dados), linha, 0);
        // The control's name comes from the column, for example "dbVALOR". Binding it to the
        // shared source makes it show the row the caller has just reopened, so nothing is queried
        // here.
        auto* t = new plat::DBText(QStringLiteral("db") + QString::fromLatin1(c.campo), dados);
        t->setDataField(&fonte, QString::fromLatin1(c.campo));
        grade->addWidget(t, linha++, 1);
    }
    bodyLayout()->addWidget(dados);
}

}  // namespace boleto
