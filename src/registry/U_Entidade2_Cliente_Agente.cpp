/*
 * Edits the link between a client and a sales agent, and prepares the client screen's query that
 * lists those links. LigaConsulta gives that query its statements, defaults and posting rule; the
 * form binds its controls to the same rows and reaches them through links(). Leaving an edit
 * checks the agent, and changing the periodicity shows the day controls that fit it. Saving runs
 * the exit handlers, clears the unused visit days, and posts the row only if reativa returns
 * false.
 */
#include "registry/U_Entidade2_Cliente_Agente.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// Pairs of stored code and shown label. The labels are also spelled out in the CASE of
// LigaConsulta and in its insert defaults, so a change has to be made in all of these places.
const char* const kPeriodicidades[][2] = {
    {"S", "Semanal"}, {"B", "Bi-Semanal"}, {"Q", "Quinzenal"}, {"M", "Mensal"}, {"D", "Diário"}};

plat::Field& campoAgente(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// The week-day number of a name, or Null for any other text.
plat::Value numeroDia(const QString& nome) {
    // The position in DiasSemana plus one is the stored number: "Domingo" is at 0 and gives 1,
    // "Sábado" is at 6 and gives 7. An unknown or empty text gives -1 from indexOf and so Null.
    const int i = int(TF_Entidade2_Cliente_Agente::DiasSemana().indexOf(nome));
    return i < 0 ? plat::Value() : plat::Value(i + 1);
}

// Shared by the agent search and the check in DBEdit1Exit, so that both apply the same region
// rule. It ends inside the WHERE clause, which lets each caller append its own AND conditions.
const QString kRegiaoAgente = QStringLiteral(
    "  FROM TALDA_FIN.REGIAO_REPRESENTANTE RP, TALDA_FIN.REGIAO_VENDA RV,\n"
    "       TALDA_FIN.REPRESENTANTE RS\n"
    " WHERE RP.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
    "   AND RP.CODIGO_REPRESENTANTE = RS.CODIGO_REPRESENTANTE\n"
    "   AND RP.SEQUENCIAL_REGIAO_REPRESENTANT > 0\n");

}  // namespace

const QStringList& TF_Entidade2_Cliente_Agente::DiasSemana() {
    // The order is part of the stored data, because numbers are derived from positions here and in
    // the SQL of LigaConsulta. Moving a name would change the meaning of days already saved.
    static const QStringList dias = {QStringLiteral("Domingo"), QStringLiteral("Segunda"),
                                     QStringLiteral("Terça"),   QStringLiteral("Quarta"),
                                     QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                     QStringLiteral("Sábado")};
    return dias;
}

void TF_Entidade2_Cliente_Agente::LigaConsulta(TF_Entidade2_Cliente& tela) {
    // Builds the branches " WHEN 1 THEN 'Domingo' WHEN 2 THEN 'Segunda'" and so on up to 7. Both
    // day columns use the same text, which keeps the SQL in step with numeroDia.
    QString dias1;
    for (int i = 0; i < DiasSemana().size(); ++i) {
        dias1 += QStringLiteral(" WHEN %1 THEN '%2'").arg(i + 1).arg(DiasSemana()[i]);
    }
    plat::Query& q = tela.Q_ClienteRepresentante;
    // Links with an exclusion date are left out of the list. The left join keeps a link whose
    // agent has no matching entity, with an empty FANTASIA. FANTASIA and the description columns
    // are for display and appear in none of the write statements below.
    q.sql().setText(
        QStringLiteral(
            "SELECT CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,\n"
            "       CR.PERIODICIDADE_VISITA, CR.ROTA_VISITA, CR.SEQUENCIA_VISITA,\n"
            "       CR.MEDIA_COMPRA, CR.LIMITE_PEDIDO, CR.DIA_VISITA, CR.DIA_VISITA2,\n"
            "       CR.DIA_MES_VISITA, CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO,\n"
            "       E.FANTASIA, E.ID_ENTIDADE,\n"
            "       CASE CR.PERIODICIDADE_VISITA WHEN 'S' THEN 'Semanal' WHEN 'B' THEN "
            "'Bi-Semanal'\n"
            "            WHEN 'Q' THEN 'Quinzenal' WHEN 'M' THEN 'Mensal' WHEN 'D' THEN 'Diário'\n"
            "       END AS DESCRICAO_PERIODICIDADE,\n"
            "       CASE CR.DIA_VISITA") +
        dias1 + QStringLiteral(" END AS DESC_DIA_VISITA,\n       CASE CR.DIA_VISITA2") + dias1 +
        QStringLiteral(" END AS DESC_DIA_VISITA2\n"
                       "  FROM TALDA_FIN.CLIENTE_REPRESENTANTE CR\n"
                       "  LEFT JOIN TALDA_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = "
                       "CR.CODIGO_REPRESENTANTE\n"
                       " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                       "   AND CR.DATA_EXCLUSAO IS NULL\n"
                       " ORDER BY CR.ID_CLIENTE_REPRESENTANTE"));
    // The rows come from a join with computed columns, so changes are held in the cache and
    // written through the statements of the update object.
    q.setCachedUpdates(true);
    q.setUpdateObject(&tela.Upd_ClienteRepresentante);
    const QString colunas = QStringLiteral(
        "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, PERIODICIDADE_VISITA, ROTA_VISITA,\n"
        "   SEQUENCIA_VISITA, MEDIA_COMPRA, LIMITE_PEDIDO, DIA_VISITA, DIA_VISITA2, "
        "DIA_MES_VISITA");
    // The key is written in front of the shared column list, so the VALUES must keep the order of
    // colunas after it. The exclusion columns are not inserted, and a new link starts without
    // them.
    tela.Upd_ClienteRepresentante.insertSql().setText(
        QStringLiteral(
            "INSERT INTO TALDA_FIN.CLIENTE_REPRESENTANTE\n  (ID_CLIENTE_REPRESENTANTE, ") +
        colunas +
        QStringLiteral(")\nVALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, "
                       ":CODIGO_REPRESENTANTE,\n"
                       "   :PERIODICIDADE_VISITA, :ROTA_VISITA, :SEQUENCIA_VISITA, :MEDIA_COMPRA,\n"
                       "   :LIMITE_PEDIDO, :DIA_VISITA, :DIA_VISITA2, :DIA_MES_VISITA)"));
    // Unlike the insert, this also writes the exclusion date and user. The row is found by the
    // OLD_ value of its key.
    tela.Upd_ClienteRepresentante.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CLIENTE_REPRESENTANTE SET\n"
        "   CODIGO_CLIENTE = :CODIGO_CLIENTE, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
        "   PERIODICIDADE_VISITA = :PERIODICIDADE_VISITA, ROTA_VISITA = :ROTA_VISITA,\n"
        "   SEQUENCIA_VISITA = :SEQUENCIA_VISITA, MEDIA_COMPRA = :MEDIA_COMPRA,\n"
        "   LIMITE_PEDIDO = :LIMITE_PEDIDO, DIA_VISITA = :DIA_VISITA, DIA_VISITA2 = "
        ":DIA_VISITA2,\n"
        "   DIA_MES_VISITA = :DIA_MES_VISITA, DATA_EXCLUSAO = :DATA_EXCLUSAO,\n"
        "   USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO\n"
        " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"));
    tela.Upd_ClienteRepresentante.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_REPRESENTANTE\n"
                       " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"));
    q.afterOpen = [](plat::DataSet& ds) {
        for (const char* c : {"LIMITE_PEDIDO", "MEDIA_COMPRA"})
            campoAgente(ds, c).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    q.afterInsert = [&tela](plat::DataSet& ds) {
        // The key is drawn from the sequence as soon as the row is inserted, not when it is saved,
        // so code that runs before the post can already refer to it.
        campoAgente(ds, "ID_CLIENTE_REPRESENTANTE")
            .setValue(plat::Value(double(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CLIENTE_REPRESENTANTE")))));
        campoAgente(ds, "CODIGO_CLIENTE")
            .setValue(tela.qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
        // Code and label are set together, because the label comes from the SELECT and would stay
        // empty on a new row until the list is read again.
        campoAgente(ds, "PERIODICIDADE_VISITA").setValue(QStringLiteral("S"));
        campoAgente(ds, "DESCRICAO_PERIODICIDADE").setValue(QStringLiteral("Semanal"));
        campoAgente(ds, "MEDIA_COMPRA").setValue(plat::Value(0));
        campoAgente(ds, "LIMITE_PEDIDO").setValue(plat::Value(0));
    };
    // The week-day numbers follow the names chosen; other texts leave them.
    q.beforePost = [](plat::DataSet& ds) {
        // The combos write day names into the DESC_ fields, while the table stores numbers.
        // Choosing "Quarta", at position 3, puts 4 into the number field just before the post.
        const std::pair<const char*, const char*> dias[] = {{"DESC_DIA_VISITA", "DIA_VISITA"},
                                                            {"DESC_DIA_VISITA2", "DIA_VISITA2"}};
        for (const auto& [nome, numero] : dias) {
            const plat::Value n = numeroDia(campoAgente(ds, nome).asString());
            if (!n.isNull())
                campoAgente(ds, numero).setValue(n);
        }
    };
}

TF_Entidade2_Cliente_Agente::TF_Entidade2_Cliente_Agente(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Agente"));
    setCaption(QStringLiteral("Detalhes Agente"));
    // The owner must be the client screen, whose query and data source are used throughout. A null
    // or different owner ends in the exception, so tela_ is not null once the form exists.
    tela_ = dynamic_cast<TF_Entidade2_Cliente*>(owner);
    if (!tela_)
        throw plat::Error(QStringLiteral("A tela do cliente não está aberta."));
    plat::DataSource* ds = &tela_->DS_ClienteRepresentante;

    auto* area = new QWidget(body());
    auto* g = new QGridLayout(area);
    int linha = 0;
    // The five edits made here share their handlers: leaving any of them checks the agent again,
    // and F3 in any of them starts the agent search while its button is enabled. The button is
    // looked up when the key is pressed, so it may be created after the first edit.
    const auto edit = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), area);
        e->setDataField(ds, QString::fromLatin1(campo));
        e->onExit = [this](QWidget&) { DBEdit1Exit(); };
        e->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b_agente->isEnabled())
                b_agente->click();
        };
        return e;
    };
    DBEdit1 = edit("DBEdit1", "CODIGO_REPRESENTANTE");
    b_agente = new plat::SpeedButton(QStringLiteral("b_agente"), QStringLiteral("..."), area);
    DBText2 = new plat::DBText(QStringLiteral("DBText2"), area);
    DBText2->setDataField(ds, QStringLiteral("FANTASIA"));
    LinhaGrade(g, linha, QStringLiteral("Agente"), {DBEdit1, b_agente, DBText2});
    DBEdit2 = edit("DBEdit2", "ROTA_VISITA");
    LinhaGrade(g, linha, QStringLiteral("Rota"), {DBEdit2});
    DBEdit3 = edit("DBEdit3", "SEQUENCIA_VISITA");
    LinhaGrade(g, linha, QStringLiteral("Sequencia Visita"), {DBEdit3});
    DBEdit4 = edit("DBEdit4", "MEDIA_COMPRA");
    LinhaGrade(g, linha, QStringLiteral("Média Compra"), {DBEdit4});
    DBEdit5 = edit("DBEdit5", "LIMITE_PEDIDO");
    LinhaGrade(g, linha, QStringLiteral("Limite Pedido"), {DBEdit5});
    rgPeriodicidadeVisita = new plat::DBRadioGroup(QStringLiteral("rgPeriodicidadeVisita"),
                                                   QStringLiteral("Periodicidade"), area);
    QStringList nomes, valores;
    for (const auto& p : kPeriodicidades) {
        valores << QString::fromLatin1(p[0]);
        // The codes are plain ASCII, but labels such as "Diário" hold accents and must be read as
        // UTF-8.
        nomes << QString::fromUtf8(p[1]);
    }
    rgPeriodicidadeVisita->setItems(nomes, 5);
    // The two lists match by position, so choosing the second item, "Bi-Semanal", stores "B".
    rgPeriodicidadeVisita->values = valores;
    rgPeriodicidadeVisita->setDataField(ds, QStringLiteral("PERIODICIDADE_VISITA"));
    // The group is added to the grid directly, so the row counter is moved on by hand here.
    g->addWidget(rgPeriodicidadeVisita, linha++, 0, 1, 4);
    const auto combo = [&](const char* nome, const char* campo, const QStringList& itens) {
        auto* c = new plat::DBComboBox(QString::fromLatin1(nome), area);
        c->setItems(itens);
        c->setDropDownList(true);
        c->setDataField(ds, QString::fromLatin1(campo));
        return c;
    };
    // Both week-day combos are bound to the name fields; beforePost turns the names into numbers.
    DBComboBox1 = combo("DBComboBox1", "DESC_DIA_VISITA", DiasSemana());
    DBComboBoxDias2 = combo("DBComboBoxDias2", "DESC_DIA_VISITA2", DiasSemana());
    Label7 = LinhaGrade(g, linha, QStringLiteral("Dia Semana"), {DBComboBox1, DBComboBoxDias2});
    Label7->setObjectName(QStringLiteral("Label7"));
    QStringList diasMes;
    for (int d = 1; d <= 31; ++d)
        diasMes << QString::number(d);
    DBComboBoxDiaMes = combo("DBComboBoxDiaMes", "DIA_MES_VISITA", diasMes);
    LBL_DiaMes = LinhaGrade(g, linha, QStringLiteral("Dia do Mês"), {DBComboBoxDiaMes});
    LBL_DiaMes->setObjectName(QStringLiteral("LBL_DiaMes"));
    bodyLayout()->addWidget(area);
    bodyLayout()->addStretch();

    b_agente->onClick = [this](QWidget&) { b_agenteClick(); };
    rgPeriodicidadeVisita->onClick = [this](QWidget&) { rgPeriodicidadeVisitaClick(); };
    FirstTabField = DBEdit1;
    resize(620, 360);
}

TF_Entidade2_Cliente_Agente::~TF_Entidade2_Cliente_Agente() {
    // Deleting the body destroys the controls, which are its Qt descendants, while this object is
    // still whole. Left to the base class, they would go after the members of this class had
    // ended.
    delete body();
}

plat::DataSet& TF_Entidade2_Cliente_Agente::links() const {
    return tela_->Q_ClienteRepresentante;
}

// A link of an inactive party is only looked at; a link being changed keeps
// its agent.
void TF_Entidade2_Cliente_Agente::FormShow() {
    TF_DetailGrid2::FormShow();
    TF_Entidade2_Detalhe* d = F_Entidade2_Detalhe;
    // Only an ATIVA that is present and equal to 0 locks the form. Without the detail form,
    // without the field or with a Null value the link can be edited.
    const plat::Field* ativa = d ? d->qryEntidade.findField(QStringLiteral("ATIVA")) : nullptr;
    if (ativa && !ativa->isNull() && ativa->asInteger() == 0) {
        frame::SetControlsEnabled(this, false);
        // The line above disables the exit button too, so it is switched on again to leave the
        // user a way out.
        B_Sair->setEnabled(true);
        return;
    }
    // The form is used again for other links, so everything is enabled first to undo a lock from
    // an earlier showing.
    frame::SetControlsEnabled(this, true);
    // A newly inserted row is in the insert state, not Edit, and so its agent can still be chosen.
    const bool alterando = links().state() == plat::DataSet::State::Edit;
    DBEdit1->setEnabled(!alterando);
    b_agente->setEnabled(!alterando);
    DBEdit1->setColor(alterando ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
}

void TF_Entidade2_Cliente_Agente::FormActivate() {
    TF_DetailGrid2::FormActivate();
    // The current row may differ from the one last shown, so the day controls are matched to it on
    // each activation.
    regraPeriodicidade();
}

void TF_Entidade2_Cliente_Agente::rgPeriodicidadeVisitaClick() {
    regraPeriodicidade();
}

// The day controls the periodicity uses: week days for weekly to
// fortnightly visits, the day of the month for monthly ones, none daily.
void TF_Entidade2_Cliente_Agente::regraPeriodicidade() {
    plat::DataSet& q = links();
    const QString p = campoAgente(q, "PERIODICIDADE_VISITA").asString();
    // Keeps the label in the row in step with the code: after a change to "M" it becomes "Mensal".
    // It writes only while the row is being edited and the label differs, so merely looking at a
    // link does not change it.
    for (const auto& per : kPeriodicidades) {
        if (p == QLatin1String(per[0]) && q.editing() &&
            campoAgente(q, "DESCRICAO_PERIODICIDADE").asString() != QString::fromUtf8(per[1]))
            campoAgente(q, "DESCRICAO_PERIODICIDADE").setValue(QString::fromUtf8(per[1]));
    }
    const bool semana =
        p == QLatin1String("S") || p == QLatin1String("B") || p == QLatin1String("Q");
    const bool mensal = p == QLatin1String("M");
    DBComboBox1->setVisible(semana);
    // The second week day belongs to "B" alone; "S" and "Q" use just the first combo.
    DBComboBoxDias2->setVisible(p == QLatin1String("B"));
    Label7->setVisible(semana);
    DBComboBoxDiaMes->setVisible(mensal);
    LBL_DiaMes->setVisible(mensal);
    if (mensal) {
        DBComboBoxDiaMes->move(DBComboBoxDiaMes->x(), 210);
        LBL_DiaMes->move(LBL_DiaMes->x(), 215);
    }
}

void TF_Entidade2_Cliente_Agente::b_agenteClick() {
    TF_Entidade2_Cliente* tela = tela_;
    const plat::Value regiao =
        tela->qryCliente.fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).value();
    // The search lists the agents of the client's region, so without a region there is nothing to
    // filter by. The user has just seen the message, and the silent abort stops the action.
    if (regiao.isNull()) {
        plat::messageDlg(QStringLiteral("Informe a Região de Venda para o Cliente!"),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    DBEdit1->setFocus();
    // The region is the client's own number, written into the statement as one.
    frame::Pesquisa(
        links(),
        {.sql = QStringLiteral("SELECT RS.CODIGO_REPRESENTANTE \"Código\", RS.NOME_FANTASIA "
                               "\"Fantasia\", RS.CGC_CPF \"CPF/CNPJ\"\n") +
                kRegiaoAgente +
                QStringLiteral("   AND RV.SEQUENCIAL_REGIAO_VENDA = %1")
                    .arg(qint64(regiao.toDouble())),
         .campoPadrao = 2,
         .dialogo = frame::PesquisaDialogo::Global2,
         .campo = QStringLiteral("CODIGO_REPRESENTANTE"),
         .saida = [this] {
             // The exit step repeats the check made on leaving the field, which also fills in the
             // agent's name, and then moves on to the route.
             DBEdit1Exit();
             DBEdit2->setFocus();
         }});
}

// The agent must serve the client's region and not be blocked; the
// messages do not stop the user.
void TF_Entidade2_Cliente_Agente::DBEdit1Exit() {
    plat::DataSet& q = links();
    // With neither text nor stored code there is no agent to check, so the focus goes back to the
    // agent. As the other edits share this handler, leaving the route without an agent also leads
    // here. The focus is moved only if the edit can take it.
    if (DBEdit1->text().trimmed().isEmpty() && campoAgente(q, "CODIGO_REPRESENTANTE").isNull()) {
        if (DBEdit1->isEnabled() && DBEdit1->isVisible())
            DBEdit1->setFocus();
        return;
    }
    TF_Entidade2_Cliente* tela = tela_;
    plat::Query c;
    // A row comes back only if the agent serves the client's region. A Null region equals nothing
    // in SQL, so such a client gives no row and ends in the region message.
    c.sql().setText(QStringLiteral("SELECT RS.NOME_FANTASIA \"Nome\"\n") + kRegiaoAgente +
                    QStringLiteral("   AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n"
                                   "   AND RS.CODIGO_REPRESENTANTE = :REPRESENTANTE"));
    c.paramByName(QStringLiteral("REGIAO"))
        .setValue(tela->qryCliente.fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).value());
    const plat::Value agente = campoAgente(q, "CODIGO_REPRESENTANTE").value();
    c.paramByName(QStringLiteral("REPRESENTANTE")).setValue(agente);
    c.open();
    // FANTASIA is written in both outcomes below, so the row must be in an edit state first.
    if (!q.editing())
        q.edit();
    if (!c.isEmpty()) {
        // The name is copied into the row so that it shows at once, without reading the list
        // again. It stays there even when the agent proves to be blocked.
        campoAgente(q, "FANTASIA").setValue(c.field(0).value());
        if (AgenteBloqueado(agente)) {
            plat::messageDlg(
                QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"),
                plat::MsgType::Error, plat::Btn::Ok);
            if (DBEdit1->isEnabled() && DBEdit1->isVisible())
                DBEdit1->setFocus();
        }
        return;
    }
    plat::messageDlg(QStringLiteral("O agente não pertence a região desse cliente!"),
                     plat::MsgType::Error, plat::Btn::Ok);
    // The name is cleared so that the previous agent's name does not remain beside a code outside
    // the region.
    campoAgente(q, "FANTASIA").setValue(plat::Value());
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
}

bool TF_Entidade2_Cliente_Agente::AgenteBloqueado(const plat::Value& representante) {
    plat::Query c;
    // Only the newest history row counts, the one with the highest ID. An agent whose last entry
    // is "B" is blocked, one with an older "B" followed by another type is not, and one without
    // history is not.
    c.sql().setText(
        QStringLiteral("SELECT TIPO FROM TALDA_FIN.HIST_BLOQUEIO_REPRESENTANTE\n"
                       " WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                       " ORDER BY ID_HISTORICO_BLOQUEIO DESC LIMIT 1"));
    c.paramByName(QStringLiteral("REPRESENTANTE")).setValue(representante);
    c.open();
    return !c.isEmpty() && c.field(0).asString() == QLatin1String("B");
}

// Only the day fields the periodicity uses are kept.
void TF_Entidade2_Cliente_Agente::ValidaVisita() {
    plat::DataSet& q = links();
    if (!q.editing())
        q.edit();
    const QString p = campoAgente(q, "PERIODICIDADE_VISITA").asString();
    const auto limpa = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            campoAgente(q, n).setValue(plat::Value());
    };
    // An empty text becomes Null, because the update casts its parameters to numeric and an empty
    // string cannot be cast.
    const auto texto = [&](const char* nome) {
        const QString t = campoAgente(q, nome).asString();
        return t.isEmpty() ? plat::Value() : plat::Value(t);
    };
    // The fields are cleared in the row and the same result is sent to the table. For a weekly
    // link with first day 3, second day 5 and month day 10, only the 3 is kept. A periodicity
    // outside the known codes changes no day field.
    if (p == QLatin1String("S") || p == QLatin1String("Q")) {
        limpa({"DIA_VISITA2", "DESC_DIA_VISITA2", "DIA_MES_VISITA"});
        LimpaDadosVisita(texto("DIA_VISITA"), plat::Value(), plat::Value());
    } else if (p == QLatin1String("B")) {
        limpa({"DIA_MES_VISITA"});
        LimpaDadosVisita(texto("DIA_VISITA"), texto("DIA_VISITA2"), plat::Value());
    } else if (p == QLatin1String("M")) {
        limpa({"DIA_VISITA", "DESC_DIA_VISITA", "DIA_VISITA2", "DESC_DIA_VISITA2"});
        LimpaDadosVisita(plat::Value(), plat::Value(), texto("DIA_MES_VISITA"));
    } else if (p == QLatin1String("D")) {
        limpa(
            {"DIA_VISITA", "DESC_DIA_VISITA", "DIA_VISITA2", "DESC_DIA_VISITA2", "DIA_MES_VISITA"});
        LimpaDadosVisita(plat::Value(), plat::Value(), plat::Value());
    }
}

void TF_Entidade2_Cliente_Agente::LimpaDadosVisita(const plat::Value& D1, const plat::Value& D2,
                                                   const plat::Value& DM) {
    // This writes straight to the table, outside the cached updates of the list. A Null parameter
    // clears its column. A new link has a key but is not in the table yet, so the statement then
    // changes no row.
    plat::Query u;
    u.sql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CLIENTE_REPRESENTANTE\n"
        "   SET DIA_VISITA = CAST(:D1 AS numeric), DIA_VISITA2 = CAST(:D2 AS numeric),\n"
        "       DIA_MES_VISITA = CAST(:DM AS numeric)\n"
        " WHERE ID_CLIENTE_REPRESENTANTE = :ID"));
    u.paramByName(QStringLiteral("D1")).setValue(D1);
    u.paramByName(QStringLiteral("D2")).setValue(D2);
    u.paramByName(QStringLiteral("DM")).setValue(DM);
    u.paramByName(QStringLiteral("ID"))
        .setValue(campoAgente(links(), "ID_CLIENTE_REPRESENTANTE").value());
    u.execSql();
}

bool TF_Entidade2_Cliente_Agente::reativa() {
    plat::DataSet& q = links();
    // Asks the client screen about this agent and client pair. Callers take true to mean that the
    // current row needs no further saving.
    return tela_->AtualizaDataExclusaoAgente(campoAgente(q, "CODIGO_REPRESENTANTE").value(),
                                             campoAgente(q, "CODIGO_CLIENTE").value());
}

void TF_Entidade2_Cliente_Agente::B_GravaClick() {
    // This comes first so that the row holds what was typed before ValidaVisita and reativa read
    // it.
    ExecutaOnExit();
    ValidaVisita();
    if (reativa()) {
        // The modal result ends the form here, and the edited row is not posted by this method.
        setModalResult(plat::mrOk);
        return;
    }
    // The typed values already reached the row: save without leaving the
    // edit a second time.
    saveAndCommit();
    closeForm();
}

void TF_Entidade2_Cliente_Agente::B_NovoClick() {
    ExecutaOnExit();
    // When reativa returns true the base handling is skipped and a fresh row is begun directly;
    // afterInsert then gives it a key, the client code and the defaults.
    if (reativa()) {
        links().insert();
        return;
    }
    TF_DetailGrid2::B_NovoClick();
}

void TF_Entidade2_Cliente_Agente::FormClose(plat::CloseAction& action) {
    // reativa reads fields of the current row, so the query must be open before it is asked. If it
    // returns true, the base close handling is skipped and action keeps the value it came with.
    if (links().active() && reativa())
        return;
    TF_DetailGrid2::FormClose(action);
}

}  // namespace registry
