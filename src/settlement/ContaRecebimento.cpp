/*
 * Provides the account part of a receipt frame: it builds the widgets, reads what the receipt type
 * proposes, and finds, shows and searches for accounts. The receipt type comes from the main
 * receipt screen, not from this frame. Both leConta and pesquisaConta add the same account
 * condition and parameters to their SQL, so a typed number is held to the same rule as a picked
 * one. A caller passes the result of leConta to mostraConta to fill the labels.
 */
#include "settlement/ContaRecebimento.h"

#include <QGridLayout>

#include "db/Query.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"

namespace settlement {

using recebimento_interno::condicaoContaRecebimento;

namespace {

// This Edit3 belongs to the main receipt screen, which must exist by now; the frame's own Edit3
// holds the account number. Text that is blank or not a whole number gives 0, so " 12 " yields 12
// and "1a" yields 0.
qint64 tipoBaixaEscolhido() {
    return F_Recebimento_Titulo->Edit3->text().trimmed().toLongLong();
}

// Call it after the SQL text is set, since the parameters come from that text. TIPO is expected in
// the query, while EMPRESA is looked up first and skipped when the text does not have it.
void parametrosContaRecebimento(plat::Query& q, qint64 empresa) {
    q.paramByName(QStringLiteral("TIPO")).setAsInteger(tipoBaixaEscolhido());
    if (plat::Param* e = q.params().find(QStringLiteral("EMPRESA")))
        e->setAsInteger(empresa);
}

}  // namespace

void QuadroContaRecebimento::montaConta(QWidget* painel, QGridLayout* g, int linhaNome,
                                        int colunaNome) {
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Conta"), painel), 0, 0);
    Edit3 = new plat::Edit(QStringLiteral("Edit3"), painel);
    g->addWidget(Edit3, 0, 1);
    b_conta = new plat::SpeedButton(QStringLiteral("b_conta"), QStringLiteral("..."), painel);
    g->addWidget(b_conta, 0, 2);
    // The labels start empty and receive their text in mostraConta.
    Label6 = new plat::Label(QStringLiteral("Label6"), QString(), painel);
    Label22 = new plat::Label(QStringLiteral("Label22"), QString(), painel);
    Label16 = new plat::Label(QStringLiteral("Label16"), QString(), painel);
    Label11 = new plat::Label(QStringLiteral("Label11"), QString(), painel);
    Label12 = new plat::Label(QStringLiteral("Label12"), QString(), painel);
    g->addWidget(Label6, 0, 3);
    g->addWidget(Label22, 0, 4);
    g->addWidget(Label16, 1, 3);
    g->addWidget(Label11, 1, 4);
    // The caller chooses the cell for the account name, which spans two columns, so it must stay
    // clear of the cells used above.
    g->addWidget(Label12, linhaNome, colunaNome, 1, 2);
    recebimento_interno::pesquisaComF3(Edit3, b_conta);
}

PropostaTipoBaixa QuadroContaRecebimento::propostaDoTipo() const {
    plat::Query q;
    // The left join keeps a receipt type that has no account, so its bank history and permissions
    // are still read.
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2332*/ C.NUMERO_CONTA, B.PERMITE_ALTERAR_CONTA,\n"
                       "       B.CODIGO_HISTORICO_BANCARIO, B.PERMITE_ALTERAR_HISTORICO\n"
                       "  FROM TALDA_FIN.TIPO_BAIXA B\n"
                       "  LEFT JOIN TALDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
                       "B.SEQUENCIAL_CONTA_CORRENTE\n"
                       " WHERE B.CODIGO_TIPO_BAIXA = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setAsInteger(tipoBaixaEscolhido());
    q.open();
    PropostaTipoBaixa p;
    // An unknown type, including the 0 of a blank field, returns the structure with its default
    // values.
    if (q.isEmpty())
        return p;
    // Only an explicit 0 forbids the change: null and 1 both allow it.
    auto permite = [&q](const char* c) {
        const plat::Field& f = q.fieldByName(QLatin1String(c));
        return f.isNull() || f.asInteger() != 0;
    };
    p.conta = q.fieldByName(QStringLiteral("NUMERO_CONTA")).asString();
    p.alteraConta = permite("PERMITE_ALTERAR_CONTA");
    p.historico = q.fieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).asString();
    p.alteraHistorico = permite("PERMITE_ALTERAR_HISTORICO");
    return p;
}

void QuadroContaRecebimento::liberaConta(bool altera) {
    // Field and button change together; otherwise a locked account could still be replaced through
    // the search.
    recebimento_interno::liberaEdicao(Edit3, altera);
    b_conta->setEnabled(altera);
}

std::optional<ContaRecebimento> QuadroContaRecebimento::leConta(qint64 empresa) const {
    plat::Query q;
    // The account must be active and meet the shared condition, which is appended inside the WHERE
    // and so has to continue it. The left joins keep an account without agency or bank.
    q.sql().setText(
        QStringLiteral(
            "SELECT /*PRG# 2332*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME, B.CODIGO_BANCO,\n"
            "       B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA\n"
            "  FROM TALDA_FIN.CONTA_CORRENTE C\n"
            "  LEFT JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
            "  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
            " WHERE C.NUMERO_CONTA = :NUMERO AND C.ATIVA = 'S'\n") +
        condicaoContaRecebimento() + QStringLiteral(" LIMIT 1"));
    q.paramByName(QStringLiteral("NUMERO")).setAsString(Edit3->text().trimmed());
    parametrosContaRecebimento(q, empresa);
    q.open();
    // No match covers a wrong number as well as an account that exists but is inactive or not
    // accepted for this type.
    if (q.isEmpty())
        return std::nullopt;
    // Fields are read by position, so the order of the SELECT columns must follow the order of the
    // structure's members.
    return ContaRecebimento{q.field(0).asFloat(),  q.field(1).asString(), q.field(2).asString(),
                            q.field(3).asString(), q.field(4).asString(), q.field(5).asString()};
}

void QuadroContaRecebimento::mostraConta(const ContaRecebimento& conta) {
    Label12->setCaption(conta.nome);
    Label6->setCaption(conta.banco);
    Label22->setCaption(conta.nomeBanco);
    Label16->setCaption(conta.agencia);
    Label11->setCaption(conta.nomeAgencia);
}

bool QuadroContaRecebimento::pesquisaConta(qint64 empresa, bool comBanco) {
    Edit3->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    // comBanco adds the bank column and its join together, because the column needs the alias B
    // that the join brings in. The name is compared in upper case, so the search text has to be
    // upper case to match.
    p.Query->sql().setText(
        QStringLiteral("SELECT /*PRG# 2332*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", "
                       "A.CODIGO_AGENCIA \"Agência\"") +
        (comBanco ? QStringLiteral(", B.NOME \"Banco\"") : QString()) +
        QStringLiteral("\n  FROM TALDA_FIN.CONTA_CORRENTE C\n"
                       "  LEFT JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
                       "C.SEQUENCIAL_AGENCIA\n") +
        (comBanco ? QStringLiteral("  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = "
                                   "C.CODIGO_BANCO\n")
                  : QString()) +
        QStringLiteral(" WHERE C.ATIVA = 'S' AND UPPER(C.NOME) LIKE :wordsearch\n") +
        condicaoContaRecebimento() + QStringLiteral(" ORDER BY C.NOME"));
    // Sets only the parameters of the shared condition; wordsearch is left to the search window.
    parametrosContaRecebimento(*p.Query, empresa);
    p.ResultField = 1;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    // When nothing is picked, the account already typed stays in place.
    if (v.isNull())
        return false;
    // Only the number changes here; the labels keep the earlier account until mostraConta is
    // called.
    Edit3->setText(v.toString());
    return true;
}

}  // namespace settlement
