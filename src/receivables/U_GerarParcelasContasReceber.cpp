/*
 * Adds instalments to a receivable title by inserting copies of its row. B_OKClick drives the
 * work: it checks the input, saves the title in the detail form if it is being edited, then for
 * each instalment draws a key, builds a number, tests it for a duplicate and inserts the copy. The
 * first pass takes its number from the stored title and later passes count on from there.
 * MainTable supplies the key, company and due date, while the copied columns are read from the
 * database. Each insert is followed by a commit, so a stop midway leaves the earlier instalments
 * in place.
 */
#include "receivables/U_GerarParcelasContasReceber.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "core/Value.h"
#include "db/Database.h"
#include "db/Query.h"
#include "frame/Parcelas.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Dialogs.h"

namespace receivables {

TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

namespace {

// The title's number read by the company's instalment separator: every "/"
// is taken as "-" and every "-" as the separator; the instalment part lies
// between the first separator and the second (or the end), the prefix before
// the first. A number without a separator is all instalment part.
const char* const kSqlParcela = R"SQL(SELECT /*PRG #6085*/
       CASE WHEN X.INICIO > 2 THEN SUBSTR(X.NUMERO_TITULO, 1, X.INICIO - 2) END PREFIXO,
       NVL(TRIM(CASE WHEN X.FIM = 0 THEN SUBSTR(X.FORMATADO, X.INICIO)
                     WHEN X.FIM > X.INICIO THEN SUBSTR(X.FORMATADO, X.INICIO, X.FIM - X.INICIO) END), '1') PARCELA,
       CASE WHEN X.FIM > 0 THEN SUBSTR(X.FORMATADO, X.FIM + 1) END SUFIXO
  FROM (SELECT F.NUMERO_TITULO, F.FORMATADO,
               INSTR(F.FORMATADO, F.SEPARADOR) + 1 INICIO,
               INSTR(F.FORMATADO, F.SEPARADOR, 1, 2) FIM
          FROM (SELECT T.NUMERO_TITULO, P.SEPARADOR_SUFIXO_PARCELA SEPARADOR,
                       REPLACE(REPLACE(T.NUMERO_TITULO, '/', '-'), '-', P.SEPARADOR_SUFIXO_PARCELA) FORMATADO
                  FROM TALDA_FIN.TITULO_RECEBER T
                  JOIN TALDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                 WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial) F) X)SQL";

// Another title with the number, company, species, issue date and client of
// the one being copied.
const char* const kSqlDuplicado = R"SQL(SELECT COUNT(*) QTDE
  FROM TALDA_FIN.TITULO_RECEBER T
  JOIN TALDA_FIN.TITULO_RECEBER O ON O.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
 WHERE T.NUMERO_TITULO = :NUMERO_TITULO
   AND T.CODIGO_EMPRESA = O.CODIGO_EMPRESA
   AND T.SEQUENCIAL_ESPECIE_TITULO = O.SEQUENCIAL_ESPECIE_TITULO
   AND T.DATA_EMISSAO = O.DATA_EMISSAO
   AND T.CODIGO_CLIENTE = O.CODIGO_CLIENTE)SQL";

// A copy of the title as a new, open instalment: nothing settled, no bank
// number of its own yet.
const char* const kSqlInsere = R"SQL(INSERT INTO TALDA_FIN.TITULO_RECEBER
      (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, NUMERO_TITULO,
       SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO,
       CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE,
       CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA,
       MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_BAIXA, VALOR_RECEBIDO, ORIGEM, JUSTIFICATIVA,
       USUARIO_BAIXA, COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA,
       NUMERO_TITULO_BANCO, DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA,
       NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD, CODIGO_INDICE, CODIGO_BANCO,
       SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA,
       CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, ID_ESPECIE_COBRANCA,
       CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO)
SELECT :NOVO_SEQUENCIAL, :DATA_VENCIMENTO_ORIGINAL, :DATA_VENCIMENTO, :NUMERO_TITULO,
       SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO,
       CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE,
       CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA,
       MORA_DIARIA, DESCONTO, DATA_DESCONTO, NULL, 0, ORIGEM, JUSTIFICATIVA,
       NULL, COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA,
       '.', DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA,
       NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD, CODIGO_INDICE, CODIGO_BANCO,
       SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA,
       CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, ID_ESPECIE_COBRANCA,
       CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO
  FROM TALDA_FIN.TITULO_RECEBER
 WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL)SQL";

const QString kQuantidade = QStringLiteral("Digite a quantidade de parcelas !");

// The block ended in COMMIT: whatever the session holds goes with it.
void commitaComoOBloco() {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    // With no transaction open there is nothing to end, so the commit is skipped.
    if (db.inTransaction())
        db.commit();
}

// Returns the query with its text set but not run. The caller owns it and must bind each parameter
// before open() or execSql().
std::unique_ptr<plat::Query> consulta(const char* texto) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(QString::fromUtf8(texto));
    return q;
}

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QWidget* owner)
    : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    setCaption(QStringLiteral("Gerar Parcelas Contas Receber"));
    B_OK = ToolBar1->insertButton(QStringLiteral("B_OK"), QStringLiteral("&OK"),
                                  QStringLiteral("Grava e fecha a tela"), B_Sair);

    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    grade->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Parcelas"), painel),
                     0, 0);
    Edit1 = new plat::Edit(QStringLiteral("Edit1"), painel);
    Edit1->setMaximumWidth(80);
    grade->addWidget(Edit1, 0, 1);
    RadioGroup1 = new plat::RadioGroup(QStringLiteral("RadioGroup1"), QString(), painel);
    // The order of the items matters: RadioGroup1Click tests index 0 for the fixed date and
    // B_OKClick tests index 1 for the projection in days.
    RadioGroup1->setItems({QStringLiteral("Fixo"), QStringLiteral("Projeção Dias")}, 2);
    grade->addWidget(RadioGroup1, 1, 0, 1, 3);
    grade->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Prazo"), painel), 2,
                     0);
    Edit2 = new plat::Edit(QStringLiteral("Edit2"), painel);
    Edit2->setMaximumWidth(80);
    // Interval used in projection mode unless the user types another.
    Edit2->setText(QStringLiteral("30"));
    grade->addWidget(Edit2, 2, 1);
    Label3 = new plat::Label(QStringLiteral("Label3"), QString(), painel);
    grade->addWidget(Label3, 2, 2);
    grade->addWidget(new plat::Label(QStringLiteral("Label5"), QStringLiteral("Valor"), painel), 3,
                     0);
    Label7 = new plat::Label(QStringLiteral("Label7"), QString(), painel);
    grade->addWidget(Label7, 3, 1);
    Label4 = new plat::Label(QStringLiteral("Label4"), QStringLiteral("Valor Parcela"), painel);
    // Stays hidden until Edit1Exit accepts a quantity.
    Label4->setVisible(false);
    grade->addWidget(Label4, 3, 2);
    pnlValorContrato = new plat::Panel(QStringLiteral("pnlValorContrato"), painel);
    auto* contrato = new QHBoxLayout(pnlValorContrato);
    contrato->addWidget(new plat::Label(QStringLiteral("Label6"), QStringLiteral("Valor Contrato"),
                                        pnlValorContrato));
    grade->addWidget(pnlValorContrato, 4, 0, 1, 3);
    grade->setColumnStretch(2, 1);
    bodyLayout()->addWidget(painel, 1);

    RadioGroup1->onClick = [this](QWidget&) { RadioGroup1Click(); };
    Edit1->onExit = [this](QWidget&) { Edit1Exit(); };
    B_OK->onClick = [this](QWidget&) { B_OKClick(); };
    resize(420, 220);
}

// Prefers the detail form that is this form's parent, so that with several details open the right
// title is copied, and falls back to the global one. B_OKClick uses the result directly, so one of
// the two must exist.
TF_Titulo_Receber_Novo_Detalhe* TF_GerarParcelasContasReceber::detalhe() const {
    if (auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(parent()))
        return d;
    return F_Titulo_Receber_Novo_Detalhe;
}

void TF_GerarParcelasContasReceber::FormShow() {
    forms::TF_Single_Form::FormShow();
    v_new_sequencial = 0;
    // Called by hand because showing the form is no click: the controls must match the selected
    // option from the start.
    RadioGroup1Click();
    Edit1->setFocus();
}

void TF_GerarParcelasContasReceber::FormDestroy() {
    forms::TF_Single_Form::FormDestroy();
    // The global may already point to a newer instance, which must keep it.
    if (F_GerarParcelasContasReceber == this)
        F_GerarParcelasContasReceber = nullptr;
}

void TF_GerarParcelasContasReceber::RadioGroup1Click() {
    const bool fixo = RadioGroup1->itemIndex() == 0;
    Label3->setVisible(fixo);
    Edit2->setVisible(!fixo);
}

// Tests only that something other than blanks was typed; whether it is a usable quantity is
// decided in B_OKClick.
void TF_GerarParcelasContasReceber::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) {
        plat::messageDlg(kQuantidade, plat::MsgType::Error, plat::Btn::Ok);
        Edit1->setFocus();
        // The user has already seen the message, so the exception only has to cut the exit short.
        throw plat::SilentAbort();
    }
    Label4->setVisible(true);
}

// Gives the number for the first new instalment, not the title's own. With "-" as the company's
// separator, "123/4" is read as "123-4": INICIO is 5 and FIM is 0, so the prefix is "123", the
// part is "4" and parcela becomes 5. A number without a separator, such as "500", leaves the
// prefix empty and gives 501.
void TF_GerarParcelasContasReceber::leParcela(qint64 chave, QString& prefixo, qint64& parcela) {
    auto q = consulta(kSqlParcela);
    q->paramByName(QStringLiteral("sequencial")).setAsInteger(chave);
    q->open();
    // Defaults for a query without a row, so the caller never goes on with stale values.
    prefixo.clear();
    parcela = 1;
    if (q->isEmpty())
        return;
    prefixo = q->fieldByName(QStringLiteral("PREFIXO")).asString();
    bool inteiro = false;
    const qint64 lida = q->fieldByName(QStringLiteral("PARCELA")).asString().toLongLong(&inteiro);
    // A part that is not a whole number, such as the "A" of "123/A", leaves parcela at 1 while the
    // prefix is still used.
    if (inteiro)
        parcela = lida + 1;
}

// Company, species, issue date and client come from the stored row of chave, so only the number
// has to be passed. The title itself is not excluded: it counts too if numero is its own number.
bool TF_GerarParcelasContasReceber::existeTitulo(qint64 chave, const QString& numero) {
    auto q = consulta(kSqlDuplicado);
    q->paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(chave);
    q->paramByName(QStringLiteral("NUMERO_TITULO")).setAsString(numero);
    q->open();
    // COUNT yields one row even when nothing matches, so the field can be read without an
    // isEmpty() test.
    return q->fieldByName(QStringLiteral("QTDE")).asInteger() > 0;
}

// INSERT ... SELECT copies the row of chave as it stands in the database. VALOR is copied whole,
// not divided among the instalments.
void TF_GerarParcelasContasReceber::insereParcela(qint64 chave, qint64 novaChave,
                                                  const QString& numero, const QDate& vencimento) {
    auto q = consulta(kSqlInsere);
    q->paramByName(QStringLiteral("NOVO_SEQUENCIAL")).setAsInteger(novaChave);
    // Both due dates get the same day: the new title's original due date is its own, not that of
    // the title it was copied from.
    q->paramByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).setAsDate(vencimento);
    q->paramByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(vencimento);
    q->paramByName(QStringLiteral("NUMERO_TITULO")).setAsString(numero);
    q->paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(chave);
    q->execSql();
    // Ends the transaction per instalment, so a failure in a later pass cannot undo this one.
    commitaComoOBloco();
}

void TF_GerarParcelasContasReceber::B_OKClick() {
    // Everything typed is checked before anything is written.
    const qint64 parcelas = frame::QuantidadeParcelas(Edit1->text());
    // Nothing has been asked or saved yet, so the user can simply correct the quantity.
    if (parcelas <= 0) {
        Edit1->setFocus();
        return;
    }
    const bool projecao = RadioGroup1->itemIndex() == 1;
    // Edit2 is hidden in fixed mode, so its text is ignored there.
    const qint64 prazo = projecao ? plat::Value(Edit2->text().trimmed()).toInt() : 0;
    if (plat::messageDlg(QStringLiteral("Confirma a criação das parcelas?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe* d = detalhe();
    plat::DataSet& titulo = *d->MainTable;
    // Pending edits must reach the table first: the inserts copy the stored row and would
    // otherwise miss what is on the screen.
    if (titulo.editing())
        d->Grava();

    // Read after the save, so the values belong to the record as saved.
    const qint64 chave = titulo.fieldByName(QStringLiteral("CHAVE")).asInteger();
    const qint64 empresa = titulo.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    const QDate original =
        titulo.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).asDateTime().date();
    QDate vencimento = original;
    QString prefixo;
    qint64 parcela = 1;
    for (qint64 i = 1; i <= parcelas; ++i) {
        // Each projected date builds on the previous one. With an original date of 1 June and 30
        // days, the first instalment falls on 1 July and the second on 31 July. In fixed mode all
        // of them keep the original date.
        vencimento = projecao ? vencimento.addDays(prazo) : original;
        const qint64 novaChave =
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_titulo_receber"));
        // The title's number is parsed once; afterwards the count goes on in memory. Three
        // instalments of "123/4" get the parts 5, 6 and 7.
        if (i == 1)
            leParcela(chave, prefixo, parcela);
        else
            ++parcela;
        v_numero_titulo =
            frame::FormataNumeroTituloReceber(prefixo, QString(), QString(), parcela, empresa);
        // Tested in every pass, since a later number may be taken even when the first was free.
        // The return leaves earlier instalments committed, keeps v_new_sequencial at the last one
        // inserted, and leaves the key just drawn unused.
        if (existeTitulo(chave, v_numero_titulo)) {
            plat::messageDlg(QStringLiteral("Operação não permitida! Já existe um título a receber "
                                            "com este mesmo número, cliente, data emissão, "
                                            "espécie e empresa!"),
                             plat::MsgType::Warning, plat::Btn::Ok);
            return;
        }
        frame::AddToInList(33, plat::Value(static_cast<long long>(novaChave)));
        try {
            insereParcela(chave, novaChave, v_numero_titulo, vencimento);
        } catch (...) {
            // Zero marks the failed run even if earlier passes inserted their instalments; the
            // error itself goes on to the caller.
            v_new_sequencial = 0;
            throw;
        }
        // Set only once the insert and its commit have succeeded.
        v_new_sequencial = double(novaChave);
    }
    // Reached only when the whole quantity was inserted.
    plat::messageDlg(QStringLiteral("Parcelas geradas com sucesso !"), plat::MsgType::Warning,
                     plat::Btn::Ok);
    Edit1->setFocus();
}

}  // namespace receivables
