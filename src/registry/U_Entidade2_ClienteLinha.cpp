#include "registry/U_Entidade2_ClienteLinha.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

plat::Field& campoLinha(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

void advertenciaLinha(const QString& texto) {
    plat::messageBox(texto, QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                     plat::Btn::Ok);
}

plat::UpdateSql& updClienteLinha() {
    static plat::UpdateSql u;
    return u;
}

plat::UpdateSql& updRestricaoSIFCliente() {
    static plat::UpdateSql u;
    return u;
}

}  // namespace

QString TF_Entidade2_ClienteLinha::SqlClienteLinha() {
    return QStringLiteral(
        "SELECT /*PRG#4358*/ LC.ID_LINHA_CLIENTE, LC.SEQUENCIAL_LINHA, LC.CODIGO_CLIENTE,\n"
        "       LC.LIMITE_DATA_PRODUCAO, L.CODIGO_LINHA, L.DESCRICAO,\n"
        "       SUBSTR(PKG_CLIENTE.SIF_BLOQUEADO(LC.ID_LINHA_CLIENTE), 1, 250) AS SIF_BLOQUEADO\n"
        "  FROM TALDA_VEN.LINHA_CLIENTE LC\n"
        "  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = LC.CODIGO_CLIENTE\n"
        "  JOIN TALDA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = LC.SEQUENCIAL_LINHA\n"
        " WHERE LC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY L.CODIGO_LINHA");
}

QString TF_Entidade2_ClienteLinha::SqlRestricaoSIF() {
    return QStringLiteral(
        "SELECT ID_RESTRICAO_SIF_CLIENTE, CODIGO_CLIENTE, CAST(CODIGO_SIF AS varchar) AS "
        "CODIGO_SIF,\n"
        "       ID_LINHA_CLIENTE\n"
        "  FROM TALDA_VEN.RESTRICAO_SIF_CLIENTE\n"
        " WHERE ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE\n"
        " ORDER BY ID_RESTRICAO_SIF_CLIENTE");
}

void TF_Entidade2_ClienteLinha::LigaConsultas(plat::Query& linhas, plat::Query& sifs,
                                              std::function<plat::Value()> cliente) {
    plat::UpdateSql& ul = updClienteLinha();
    ul.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.LINHA_CLIENTE\n"
        "  (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE, LIMITE_DATA_PRODUCAO)\n"
        "VALUES (:ID_LINHA_CLIENTE, :SEQUENCIAL_LINHA, :CODIGO_CLIENTE, :LIMITE_DATA_PRODUCAO)"));
    ul.modifySql().setText(
        QStringLiteral("UPDATE TALDA_VEN.LINHA_CLIENTE\n"
                       "   SET ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE,\n"
                       "       SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA,\n"
                       "       CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                       "       LIMITE_DATA_PRODUCAO = :LIMITE_DATA_PRODUCAO\n"
                       " WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE"));
    ul.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE"));
    linhas.sql().setText(SqlClienteLinha());
    linhas.setCachedUpdates(true);
    linhas.setUpdateObject(&ul);
    linhas.afterInsert = [cliente](plat::DataSet& q) {
        campoLinha(q, "ID_LINHA_CLIENTE")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_LINHA_CLIENTE"))));
        campoLinha(q, "CODIGO_CLIENTE").setValue(cliente());
    };
    linhas.beforePost = [](plat::DataSet& q) {
        const plat::Value chave = frame::LookupValue(
            QStringLiteral("TALDA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA"),
            QStringLiteral("CODIGO_LINHA"), QString(), campoLinha(q, "CODIGO_LINHA").value());
        if (!chave.isNull())
            campoLinha(q, "SEQUENCIAL_LINHA").setValue(chave);
    };

    plat::UpdateSql& us = updRestricaoSIFCliente();
    us.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.RESTRICAO_SIF_CLIENTE\n"
        "  (ID_RESTRICAO_SIF_CLIENTE, CODIGO_CLIENTE, CODIGO_SIF, ID_LINHA_CLIENTE)\n"
        "VALUES (:ID_RESTRICAO_SIF_CLIENTE, :CODIGO_CLIENTE, :CODIGO_SIF, :ID_LINHA_CLIENTE)"));
    us.modifySql().setText(
        QStringLiteral("UPDATE TALDA_VEN.RESTRICAO_SIF_CLIENTE SET CODIGO_SIF = :CODIGO_SIF\n"
                       " WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE"));
    us.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.RESTRICAO_SIF_CLIENTE\n"
                       " WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE"));
    sifs.sql().setText(SqlRestricaoSIF());
    sifs.setCachedUpdates(true);
    sifs.setUpdateObject(&us);
    sifs.afterInsert = [cliente, &linhas](plat::DataSet& q) {
        campoLinha(q, "ID_RESTRICAO_SIF_CLIENTE")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_RESTRICAO_SIF_CLIENTE"))));
        campoLinha(q, "CODIGO_CLIENTE").setValue(cliente());
        campoLinha(q, "ID_LINHA_CLIENTE").setValue(campoLinha(linhas, "ID_LINHA_CLIENTE").value());
    };
    sifs.beforePost = [](plat::DataSet& q) {
        if (campoLinha(q, "CODIGO_SIF").isNull()) {
            plat::messageDlg(QStringLiteral("Atenção! É necessário informar o Código SIF."),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
    };
    sifs.afterPost = [](plat::DataSet& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
}

TF_Entidade2_ClienteLinha::TF_Entidade2_ClienteLinha(QWidget* owner, plat::Query& linhas,
                                                     plat::Query& sifs,
                                                     std::function<plat::Value()> cliente)
    : forms::TF_DetailGrid2(owner), linhas_(linhas), sifs_(sifs), cliente_(std::move(cliente)) {
    setObjectName(QStringLiteral("F_Entidade2_ClienteLinha"));
    setCaption(QStringLiteral("Preferências por Linha de Produto"));
    OnCommit = [](bool) {};
    DS_Cliente_Linha.setDataSet(&linhas_);
    DS_RestricaoSIFCliente.setDataSet(&sifs_);

    auto* w = new QWidget(body());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new plat::Label(QString(), QStringLiteral("Linha"), w));
    dbCodigoLinha = new plat::DBEdit(QStringLiteral("dbCodigoLinha"), w);
    sbPesquisaLinha =
        new plat::SpeedButton(QStringLiteral("sbPesquisaLinha"), QStringLiteral("..."), w);
    txtDescricaoLinha = new plat::DBText(QStringLiteral("txtDescricaoLinha"), w);
    h->addWidget(dbCodigoLinha);
    h->addWidget(sbPesquisaLinha);
    h->addWidget(txtDescricaoLinha, 1);
    bodyLayout()->addWidget(w);
    auto* w2 = new QWidget(body());
    auto* h2 = new QHBoxLayout(w2);
    h2->setContentsMargins(0, 0, 0, 0);
    h2->addWidget(new plat::Label(QString(), QStringLiteral("Dias máximo produção aceito"), w2));
    dbLimiteProducao = new plat::DBEdit(QStringLiteral("dbLimiteProducao"), w2);
    h2->addWidget(dbLimiteProducao);
    h2->addStretch();
    bodyLayout()->addWidget(w2);

    auto* grupo = new QGroupBox(QStringLiteral("Restrição SIF"), body());
    grupo->setObjectName(QStringLiteral("gbRestricaoSIF"));
    auto* v = new QVBoxLayout(grupo);
    auto* barra = new QWidget(grupo);
    auto* hb = new QHBoxLayout(barra);
    hb->setContentsMargins(0, 0, 0, 0);
    B_AdicionaSIF =
        new plat::SpeedButton(QStringLiteral("B_AdicionaSIF"), QStringLiteral("&Adiciona"), barra);
    B_ExcluiSIF =
        new plat::SpeedButton(QStringLiteral("B_ExcluiSIF"), QStringLiteral("&Exclui"), barra);
    hb->addWidget(B_AdicionaSIF);
    hb->addWidget(B_ExcluiSIF);
    hb->addStretch();
    v->addWidget(barra);
    DBGridSIF = new plat::DBGrid(QStringLiteral("DBGridSIF"), grupo);
    DBGridSIF->setColumns(
        {{QStringLiteral("CODIGO_SIF"), QStringLiteral("SIF não Permitido (Lista Negra)"), 220}});
    DBGridSIF->setDataSource(&DS_RestricaoSIFCliente);
    v->addWidget(DBGridSIF, 1);
    bodyLayout()->addWidget(grupo, 1);

    PopupMenuSIF = new plat::PopupMenu(QStringLiteral("PopupMenuSIF"), DBGridSIF);
    PopupMenuSIF->addItem(QStringLiteral("PopupMenuSIFAdiciona"), QStringLiteral("&Adiciona"),
                          QStringLiteral("Ins"), [this] {
                              if (B_AdicionaSIF->isEnabled())
                                  B_AdicionaSIF->click();
                          });
    PopupMenuSIF->addItem(QStringLiteral("PopupMenuSIFExclui"), QStringLiteral("&Exclui"),
                          QStringLiteral("Ctrl+Del"), [this] {
                              if (B_ExcluiSIF->isEnabled())
                                  B_ExcluiSIF->click();
                          });
    plat::attachPopup(DBGridSIF, PopupMenuSIF);

    dbCodigoLinha->setDataField(&DS_Cliente_Linha, QStringLiteral("CODIGO_LINHA"));
    txtDescricaoLinha->setDataField(&DS_Cliente_Linha, QStringLiteral("DESCRICAO"));
    dbLimiteProducao->setDataField(&DS_Cliente_Linha, QStringLiteral("LIMITE_DATA_PRODUCAO"));
    for (plat::DBEdit* e : {dbCodigoLinha, dbLimiteProducao}) {
        e->onExit = [this](QWidget&) { dbCodigoLinhaExit(); };
        e->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && sbPesquisaLinha->isEnabled())
                sbPesquisaLinhaClick();
        };
    }
    sbPesquisaLinha->onClick = [this](QWidget&) { sbPesquisaLinhaClick(); };
    B_AdicionaSIF->onClick = [this](QWidget&) { B_AdicionaSIFClick(); };
    B_ExcluiSIF->onClick = [this](QWidget&) { B_ExcluiSIFClick(); };
    FirstTabField = dbCodigoLinha;
    resize(560, 380);
}

TF_Entidade2_ClienteLinha::~TF_Entidade2_ClienteLinha() = default;

void TF_Entidade2_ClienteLinha::FormShow() {
    TF_DetailGrid2::FormShow();
    sifs_.close();
    sifs_.paramByName(QStringLiteral("ID_LINHA_CLIENTE"))
        .setValue(linhas_.isEmpty() ? plat::Value()
                                    : campoLinha(linhas_, "ID_LINHA_CLIENTE").value());
    sifs_.open();
}

void TF_Entidade2_ClienteLinha::dbCodigoLinhaExit() {
    if (!linhas_.active() || !linhas_.editing())
        return;
    const plat::Value codigo = campoLinha(linhas_, "CODIGO_LINHA").value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        campoLinha(linhas_, "DESCRICAO").setValue(plat::Value());
        campoLinha(linhas_, "SEQUENCIAL_LINHA").setValue(plat::Value());
        return;
    }
    plat::Query l;
    l.sql().setText(
        QStringLiteral("SELECT SEQUENCIAL_LINHA, DESCRICAO FROM TALDA_VEN.LINHA\n"
                       " WHERE CODIGO_LINHA = :CODIGO_LINHA"));
    l.paramByName(QStringLiteral("CODIGO_LINHA")).setValue(codigo);
    l.open();
    if (l.isEmpty()) {
        advertenciaLinha(QStringLiteral("Linha não cadastrada!"));
        if (dbCodigoLinha->isVisible() && dbCodigoLinha->isEnabled())
            dbCodigoLinha->setFocus();
        throw plat::SilentAbort();
    }
    campoLinha(linhas_, "DESCRICAO").setValue(campoLinha(l, "DESCRICAO").value());
    campoLinha(linhas_, "SEQUENCIAL_LINHA").setValue(campoLinha(l, "SEQUENCIAL_LINHA").value());
}

// Only the lines the client does not hold yet are offered.
void TF_Entidade2_ClienteLinha::sbPesquisaLinhaClick() {
    forms::TF_PesquisaGlobal2& p = *forms::F_PesquisaGlobal2;
    const QString sql = QStringLiteral(
        "SELECT L.CODIGO_LINHA \"Linha\", L.DESCRICAO \"Descrição\"\n"
        "  FROM TALDA_VEN.LINHA L\n"
        " WHERE NOT EXISTS (SELECT 1 FROM TALDA_VEN.LINHA_CLIENTE LC\n"
        "                    WHERE LC.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA\n"
        "                      AND LC.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
        " ORDER BY L.CODIGO_LINHA");
    const plat::Value cliente = cliente_ ? cliente_() : plat::Value();
    p.Query->close();
    p.Query->sql().setText(sql);
    p.Query->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(cliente.isNull() ? plat::Value(qint64(0)) : plat::Value(cliente.toDouble()));
    const plat::Value escolhido = p.Open(sql, 1, 2, 3, forms::pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!linhas_.editing())
        linhas_.edit();
    campoLinha(linhas_, "CODIGO_LINHA").setValue(escolhido);
    dbCodigoLinhaExit();
}

void TF_Entidade2_ClienteLinha::gravaLinhaAntes() {
    if (!linhas_.editing())
        return;
    Grava();
    linhas_.edit();
}

void TF_Entidade2_ClienteLinha::B_AdicionaSIFClick() {
    if (!B_AdicionaSIF->isEnabled())
        return;
    gravaLinhaAntes();
    sifs_.insert();
    DBGridSIF->setFocus();
}

void TF_Entidade2_ClienteLinha::B_ExcluiSIFClick() {
    if (!B_ExcluiSIF->isEnabled())
        return;
    if (!sifs_.active() || sifs_.isEmpty()) {
        advertenciaLinha(QStringLiteral("Não existe nenhum registro para ser excluído!"));
        return;
    }
    gravaLinhaAntes();
    sifs_.remove();
    sifs_.applyUpdates();
    sifs_.commitUpdates();
}

// A plant typed into the list is posted with the line; a new one left empty goes.
void TF_Entidade2_ClienteLinha::Grava() {
    if (sifs_.active() && sifs_.editing()) {
        if (sifs_.state() == plat::DataSet::State::Insert && !sifs_.modified())
            sifs_.cancel();
        else
            sifs_.post();
    }
    TF_DetailGrid2::Grava();
}

}  // namespace registry
