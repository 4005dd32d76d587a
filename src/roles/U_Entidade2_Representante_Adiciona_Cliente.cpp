/*
 * Links clients to one agent with a single INSERT built for the chosen mode. The Modo value is the
 * index for the radio buttons, edits, labels and rule table, so all of them must keep the order of
 * the enum. ModoClick resets the codes and enables the edit of the current mode; CodigoExit checks
 * a code and shows its name; B_OKClick then runs anexa inside a transaction or savepoint. A code
 * of 0 means that none was given. The caller can read the number of links from anexados()
 * afterwards.
 */
#include "roles/U_Entidade2_Representante_Adiciona_Cliente.h"

#include <QGridLayout>
#include <QIntValidator>
#include <optional>

#include "db/Database.h"
#include "db/Query.h"
#include "db/Savepoint.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "ui/Dialogs.h"

namespace roles {

TF_Entidade2_Representante_Adiciona_Cliente* F_Entidade2_Representante_Adiciona_Cliente = nullptr;

namespace {

// Indexed by Modo: a caption moved here without moving the enum value would label the wrong mode.
const char* const kModosAdiciona[] = {"Região de Venda", "Setor de Entrega", "Agente", "Todos",
                                      "Cliente"};

// The agent's counted region links (key above 0).
const char* const kRegioesAdiciona =
    "SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM TALDA_FIN.REGIAO_REPRESENTANTE RR\n"
    "  JOIN TALDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
    " WHERE RR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)\n"
    "   AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0\n"
    "   AND (CAST(:REGIAO AS numeric) = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS "
    "numeric))\n"
    "   AND (CAST(:SETOR AS numeric) = 0 OR RV.SEQUENCIAL_SETOR_VENDA = CAST(:SETOR AS numeric))";

// Per mode: the look-up (returning the code first) and the name of a valid code.
struct RegraAdiciona {
    // Takes the agent's code as text in place of %1; QString::arg replaces every occurrence, which
    // the texts that use it twice rely on.
    const char* pesquisa;
    // Has to contain both :CODIGO and :REPRESENTANTE, because CodigoExit sets the two for any
    // mode, and has to return the name as its first column.
    const char* nome;
    // Shown when the name query finds no row.
    const char* recusa;
};

// Rows follow the order of Modo. The row of nulls holds the place of mTodos, which has no code to
// look up; without it mCliente would read past the end of the table.
const RegraAdiciona kRegrasAdiciona[] = {
    {"SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Descrição\"\n"
     "  FROM TALDA_FIN.REGIAO_VENDA RV\n"
     "  JOIN TALDA_FIN.REGIAO_REPRESENTANTE RR ON RR.SEQUENCIAL_REGIAO_VENDA = "
     "RV.SEQUENCIAL_REGIAO_VENDA\n"
     " WHERE RR.CODIGO_REPRESENTANTE = %1",
     "SELECT RV.NOME FROM TALDA_FIN.REGIAO_VENDA RV\n"
     "  JOIN TALDA_FIN.REGIAO_REPRESENTANTE RR ON RR.SEQUENCIAL_REGIAO_VENDA = "
     "RV.SEQUENCIAL_REGIAO_VENDA\n"
     " WHERE RR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)\n"
     "   AND RV.SEQUENCIAL_REGIAO_VENDA = CAST(:CODIGO AS numeric)",
     "Região de Venda Inválida!"},
    {"SELECT DISTINCT V.SEQUENCIAL_SETOR_VENDA \"Código\", V.NOME_SETOR \"Descrição\"\n"
     "  FROM TALDA_VEN.V_REGIAO_REPRESENTANTE V\n"
     " WHERE V.CODIGO_REPRESENTANTE = %1 AND V.SEQUENCIAL_REGIAO_REPRESENTANT > 0",
     "SELECT V.NOME_SETOR FROM TALDA_VEN.V_REGIAO_REPRESENTANTE V\n"
     " WHERE V.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)\n"
     "   AND V.SEQUENCIAL_REGIAO_REPRESENTANT > 0\n"
     "   AND V.SEQUENCIAL_SETOR_VENDA = CAST(:CODIGO AS numeric) LIMIT 1",
     "Setor de Entrega Inválido!"},
    {"SELECT DISTINCT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Razão Social\"\n"
     "  FROM TALDA_FIN.REPRESENTANTE R\n"
     "  JOIN TALDA_FIN.REGIAO_REPRESENTANTE O ON O.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
     "  JOIN TALDA_FIN.REGIAO_REPRESENTANTE M ON M.SEQUENCIAL_REGIAO_VENDA = "
     "O.SEQUENCIAL_REGIAO_VENDA\n"
     " WHERE M.CODIGO_REPRESENTANTE = %1 AND R.CODIGO_REPRESENTANTE <> %1",
     "SELECT R.RAZAO_SOCIAL FROM TALDA_FIN.REPRESENTANTE R\n"
     " WHERE R.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
     "   AND R.CODIGO_REPRESENTANTE <> CAST(:REPRESENTANTE AS numeric)\n"
     "   AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE O\n"
     "                 JOIN TALDA_FIN.REGIAO_REPRESENTANTE M\n"
     "                   ON M.SEQUENCIAL_REGIAO_VENDA = O.SEQUENCIAL_REGIAO_VENDA\n"
     "                WHERE O.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
     "                  AND M.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric))",
     "Representante Inválido!"},
    {nullptr, nullptr, nullptr},
    {"SELECT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ/CPF\"\n"
     "  FROM TALDA_FIN.CLIENTE C\n"
     " WHERE C.SEQUENCIAL_REGIAO_VENDA IN (SELECT SEQUENCIAL_REGIAO_VENDA\n"
     "                                      FROM TALDA_FIN.REGIAO_REPRESENTANTE\n"
     "                                     WHERE CODIGO_REPRESENTANTE = %1\n"
     "                                       AND SEQUENCIAL_REGIAO_REPRESENTANT > 0)\n"
     "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_REPRESENTANTE X\n"
     "                    WHERE X.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND X.CODIGO_REPRESENTANTE = "
     "%1)",
     "SELECT C.RAZAO_SOCIAL FROM TALDA_FIN.CLIENTE C\n"
     " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO AS numeric)\n"
     "   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT SEQUENCIAL_REGIAO_VENDA\n"
     "                                      FROM TALDA_FIN.REGIAO_REPRESENTANTE\n"
     "                                     WHERE CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS "
     "numeric)\n"
     "                                       AND SEQUENCIAL_REGIAO_REPRESENTANT > 0)",
     "Cliente Inválido!"},
};

}  // namespace

TF_Entidade2_Representante_Adiciona_Cliente::TF_Entidade2_Representante_Adiciona_Cliente(
    QWidget* owner, qint64 representante)
    : TDetail_Form(owner), representante_(representante) {
    setObjectName(QStringLiteral("F_Entidade2_Representante_Adiciona_Cliente"));
    setCaption(QStringLiteral("Adiciona Cliente"));
    F_Entidade2_Representante_Adiciona_Cliente = this;
    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    // m is both the mode and the grid row. The lambdas copy it, so each handler keeps the mode of
    // its own row after the loop has moved on.
    for (int m = 0; m < 5; ++m) {
        rbModo[m] = new plat::RadioButton(QStringLiteral("rbModo%1").arg(m),
                                          QString::fromUtf8(kModosAdiciona[m]), painel);
        rbModo[m]->onClick = [this](QWidget&) { ModoClick(); };
        grade->addWidget(rbModo[m], m, 0);
        // Cleared before the mTodos test, so that row keeps null pointers, which codigo and
        // ModoClick test for.
        edtCodigo[m] = nullptr;
        btnPesquisa[m] = nullptr;
        lblNome[m] = nullptr;
        if (m == mTodos)
            continue;
        edtCodigo[m] = new plat::Edit(QStringLiteral("edtCodigo%1").arg(m), painel);
        // Digits up to 2147483647 are accepted, so the text always fits the qint64 that codigo
        // returns.
        edtCodigo[m]->setValidator(new QIntValidator(0, 2147483647, edtCodigo[m]));
        btnPesquisa[m] = new plat::SpeedButton(QStringLiteral("btnPesquisa%1").arg(m),
                                               QStringLiteral("..."), painel);
        lblNome[m] =
            new plat::Label(QStringLiteral("lblNome%1").arg(m), QStringLiteral("-"), painel);
        grade->addWidget(edtCodigo[m], m, 1);
        grade->addWidget(btnPesquisa[m], m, 2);
        grade->addWidget(lblNome[m], m, 3);
        const Modo modo = Modo(m);
        edtCodigo[m]->onExit = [this, modo](QWidget&) { CodigoExit(modo); };
        btnPesquisa[m]->onClick = [this, modo](QWidget&) { PesquisaClick(modo); };
        // F3 works like the search button, and like it only while the row belongs to the chosen
        // mode, since ModoClick disables the others.
        edtCodigo[m]->onKeyDown = [this, m](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && btnPesquisa[m]->isEnabled())
                btnPesquisa[m]->click();
        };
    }
    // Starts on the mode that needs no code; FormShow then calls ModoClick to bring the edits in
    // line with it.
    rbModo[mTodos]->setChecked(true);
    bodyLayout()->addWidget(painel);
    B_OK->onClick = [this](QWidget&) { B_OKClick(); };
}

TF_Entidade2_Representante_Adiciona_Cliente::~TF_Entidade2_Representante_Adiciona_Cliente() {
    // The pointer may already belong to a newer dialog, which must keep it.
    if (F_Entidade2_Representante_Adiciona_Cliente == this)
        F_Entidade2_Representante_Adiciona_Cliente = nullptr;
}

TF_Entidade2_Representante_Adiciona_Cliente::Modo
TF_Entidade2_Representante_Adiciona_Cliente::modo() const {
    for (int m = 0; m < 5; ++m) {
        if (rbModo[m]->checked())
            return Modo(m);
    }
    // With no button checked the answer is mTodos, the same mode the constructor starts with.
    return mTodos;
}

qint64 TF_Entidade2_Representante_Adiciona_Cliente::codigo(Modo m) const {
    // An empty text converts to 0, so an empty edit, a typed 0 and the missing edit of mTodos all
    // read as no code.
    return edtCodigo[m] ? edtCodigo[m]->text().toLongLong() : 0;
}

void TF_Entidade2_Representante_Adiciona_Cliente::FormShow() {
    ModoClick();
}

void TF_Entidade2_Representante_Adiciona_Cliente::ModoClick() {
    const Modo atual = modo();
    // Every code goes back to 0 and every name to a dash, including those of the chosen mode, so
    // switching modes discards what was typed and no code from an earlier mode lingers.
    for (int m = 0; m < 5; ++m) {
        if (!edtCodigo[m])
            continue;
        const bool liga = m == atual;
        edtCodigo[m]->setEnabled(liga);
        edtCodigo[m]->setColor(liga ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
        edtCodigo[m]->setText(QStringLiteral("0"));
        lblNome[m]->setCaption(QStringLiteral("-"));
        btnPesquisa[m]->setEnabled(liga);
    }
}

void TF_Entidade2_Representante_Adiciona_Cliente::CodigoExit(Modo m) {
    const qint64 c = codigo(m);
    // An empty code may be left without a message; B_OKClick is where a missing code is refused.
    if (c == 0)
        return;
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kRegrasAdiciona[m].nome));
    q.paramByName(QStringLiteral("CODIGO")).setValue(plat::Value(c));
    q.paramByName(QStringLiteral("REPRESENTANTE")).setValue(plat::Value(representante_));
    q.open();
    // No row means that the code does not exist or lies outside this agent's scope. The focus is
    // put back on the edit before aborta is called, so the user can correct the code there.
    if (q.isEmpty()) {
        frame::informa(QString::fromUtf8(kRegrasAdiciona[m].recusa));
        edtCodigo[m]->setFocus();
        frame::aborta();
    }
    lblNome[m]->setCaption(q.field(0).asString());
}

void TF_Entidade2_Representante_Adiciona_Cliente::PesquisaClick(Modo m) {
    frame::PesquisaCampo c;
    c.edit = edtCodigo[m];
    c.sql = QString::fromUtf8(kRegrasAdiciona[m].pesquisa).arg(representante_);
    const plat::Value v = frame::PesquisaValor(c);
    // A null value means nothing was picked, and the code already in the edit stays.
    if (v.isNull())
        return;
    edtCodigo[m]->setText(v.toString());
    // Setting the text does not fill in the name, so the picked code goes through the same check
    // as a typed one.
    CodigoExit(m);
}

void TF_Entidade2_Representante_Adiciona_Cliente::B_OKClick() {
    const Modo m = modo();
    // At most one pair matches m, so the order of the list has no effect. mTodos is not in it and
    // passes without a code.
    for (const auto& [ordem, texto] : std::initializer_list<std::pair<Modo, const char*>>{
             {mCliente, "Cliente não Informado!"},
             {mRegiao, "Região de Venda não Informada!"},
             {mSetor, "Setor de Entrega não Informado!"},
             {mAgente, "Agente não Informado!"}}) {
        if (m == ordem && codigo(m) == 0) {
            frame::informa(QString::fromUtf8(texto));
            return;
        }
    }
    // While the edit still has the focus, its onExit has not run for the present text, so the
    // check is made here. It comes before any transaction or savepoint is opened, so a refused
    // code leaves nothing to undo.
    if (m != mTodos && edtCodigo[m]->hasFocus())
        CodigoExit(m);
    plat::Database& banco = frame::db();
    // Tells whether this dialog opens the transaction itself or joins one that the caller already
    // has open; the savepoint, the restart and the rollback below all depend on it.
    const bool propria = !banco.inTransaction();
    if (propria)
        banco.startTransaction();
    std::optional<plat::Savepoint> marca;
    // Inside the caller's transaction the insert gets a savepoint, so a failed insert can be
    // undone without losing the caller's earlier work.
    if (!propria)
        marca.emplace(banco);
    try {
        anexados_ = anexa();
        if (marca)
            marca->release();
        // Commits in both cases, so work the caller had pending in its transaction becomes
        // permanent together with the links.
        banco.commit();
        // The caller came in with a transaction open and gets a fresh one in place of the one just
        // committed.
        if (!propria)
            banco.startTransaction();
    } catch (const std::exception& e) {
        if (marca)
            marca->rollback();
        else if (banco.inTransaction())
            banco.rollback();
        // A failed attach reports no links. The return below skips setModalResult, so the dialog
        // is not closed with mrOk and the user can try again.
        anexados_ = 0;
        frame::erro(QStringLiteral("Nenhum cliente foi adicionado.\r") +
                    QString::fromUtf8(e.what()));
        return;
    }
    setModalResult(plat::mrOk);
}

// One statement: every client of the chosen scope that is not blocked and
// has no link to this agent, keys from the sequence.
QString TF_Entidade2_Representante_Adiciona_Cliente::SqlAnexa(Modo m) {
    QString sql = QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,\n"
        "  CODIGO_REPRESENTANTE)\n"
        "SELECT NEXTVAL('TALDA_FIN.SQ_CLIENTE_REPRESENTANTE'), C.CODIGO_CLIENTE,\n"
        "       CAST(:REPRESENTANTE AS numeric)\n"
        "  FROM TALDA_FIN.CLIENTE C\n");
    // A single client is taken by its code alone: the region was checked by CodigoExit, and
    // neither the block history nor an existing link is tested here. If the link already exists,
    // the conflict clause at the end makes the insert add nothing.
    if (m == mCliente) {
        sql += QStringLiteral(" WHERE C.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)\n");
    } else {
        // The history row with the highest ID decides whether a client is blocked: 'B' leaves it
        // out. A client without history gets 'D' from COALESCE and is attached. The region
        // subquery replaces %1 and brings in the parameters REGIAO and SETOR.
        sql +=
            QStringLiteral(
                " WHERE C.SEQUENCIAL_REGIAO_VENDA IN (%1)\n"
                "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_REPRESENTANTE X\n"
                "                    WHERE X.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                "                      AND X.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS "
                "numeric))\n"
                "   AND COALESCE((SELECT H.TIPO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                "                  WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                "                  ORDER BY H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1), 'D') <> 'B'\n")
                .arg(QString::fromUtf8(kRegioesAdiciona));
        // Narrows the agent's regions to clients the other agent is linked to. DATA_EXCLUSAO is
        // not tested, so an excluded link of that agent counts as well.
        if (m == mAgente)
            sql += QStringLiteral(
                "   AND EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_REPRESENTANTE A\n"
                "                WHERE A.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                "                  AND A.CODIGO_REPRESENTANTE = CAST(:AGENTE AS numeric))\n");
    }
    // A link another clerk made meanwhile is skipped, not a failure.
    return sql + QStringLiteral("ON CONFLICT (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) DO NOTHING");
}

plat::Value TF_Entidade2_Representante_Adiciona_Cliente::ValorAnexa(
    const QString& parametro) const {
    // Names are compared in upper case, so the spelling in the SQL does not matter.
    const QString p = parametro.toUpper();
    if (p == QLatin1String("REPRESENTANTE"))
        return plat::Value(representante_);
    if (p == QLatin1String("CLIENTE"))
        return plat::Value(codigo(mCliente));
    // 0 switches the filter off in kRegioesAdiciona. In mRegiao with code 12, REGIAO is 12 and
    // SETOR is 0, so region 12 alone remains; in mTodos and mAgente both are 0 and all the agent's
    // counted regions pass.
    if (p == QLatin1String("REGIAO"))
        return plat::Value(modo() == mRegiao ? codigo(mRegiao) : 0);
    if (p == QLatin1String("SETOR"))
        return plat::Value(modo() == mSetor ? codigo(mSetor) : 0);
    // Any other name gets the code of the other agent. A new parameter in SqlAnexa therefore needs
    // its own branch above this line.
    return plat::Value(codigo(mAgente));
}

int TF_Entidade2_Representante_Adiciona_Cliente::anexa() {
    plat::Query q;
    q.sql().setText(SqlAnexa(modo()));
    plat::ParamList& params = q.params();
    // Walks the parameters the statement really has, as they differ by mode: mCliente has
    // REPRESENTANTE and CLIENTE, while mAgente has REPRESENTANTE, REGIAO, SETOR and AGENTE.
    for (int i = 0; i < params.count(); ++i)
        params[i].setValue(ValorAnexa(params[i].name()));
    return q.execSql();
}

}  // namespace roles
