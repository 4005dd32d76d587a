// "Ocorrências" of the payable title detail: the dated events recorded on
// the title, who may add and remove them and in which order, and the read-only
// "Hist. Cancelamento Baixa" with the settlements cancelled afterwards.
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// Both joins are outer joins, so an occurrence stays listed when its kind is not found or when no
// logistics occurrence is tied to it; in the latter case ID_OCORRENCIA_LOGISTICA is null, which
// b_del_ocorrenciaClick relies on. The remark comes twice: whole for editing and cut to 250
// characters for display. Rows run from oldest to newest, with the key settling equal creation
// times.
const char* const kOcorrencias =
    "SELECT /*PRG #4044*/ H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, "
    "H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO, H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, "
    "H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM, O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, "
    "SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA "
    "FROM TALDA_FIN.HISTORICO_OCORRENCIA H "
    "LEFT JOIN TALDA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
    "LEFT JOIN TALDA_FIN.OCORRENCIA_LOGISTICA L "
    "ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA "
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
    "ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR, H.ID_HISTORICO_OCORRENCIA";

// ID_DOCUMENTO is matched together with TIPO 'P', so a record of another type that has the same
// number is not picked up. The newest cancellation comes first, the reverse of the occurrence
// list.
const char* const kCancelamentos =
    "SELECT /*PRG #4044*/ H.DATA_CRIACAO, H.DATA, H.USUARIO, H.VALOR "
    "FROM TALDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H "
    "WHERE H.TIPO = 'P' AND H.ID_DOCUMENTO = :sequencial_titulo "
    "ORDER BY H.DATA_CRIACAO DESC";

std::vector<plat::GridColumn> colunasSoLeitura(
    std::initializer_list<std::pair<const char*, const char*>> lista) {
    std::vector<plat::GridColumn> colunas;
    for (const auto& [f, t] : lista) {
        plat::GridColumn c(QString::fromLatin1(f), QString::fromUtf8(t));
        c.readOnly = true;
        colunas.push_back(c);
    }
    return colunas;
}

void mensagem(const QString& texto, plat::MsgType tipo) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
}

}  // namespace

// Sets up both tabs without loading anything; AbreOcorrencias does that for the title at hand. The
// query, its update statements and its row events come first, then the grid that shows it, and the
// occurrence form last, because that form's constructor binds to DS_HistoricoOcorrencia.
void TF_Titulo_Pagar_Detalhe::criaOcorrencias() {
    Q_HistoricoOcorrencia = std::make_unique<plat::Query>();
    plat::Query& q = *Q_HistoricoOcorrencia;
    q.setName(QStringLiteral("Q_HistoricoOcorrencia"));
    q.sql().setText(QString::fromUtf8(kOcorrencias));
    // The select joins other tables, so changed rows need statements of their own. Posted changes
    // are cached and go out through the three below, which write only columns of
    // HISTORICO_OCORRENCIA.
    q.setCachedUpdates(true);
    Upd_HistoricoOcorrencia = std::make_unique<plat::UpdateSql>();
    Upd_HistoricoOcorrencia->insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ (ID_HISTORICO_OCORRENCIA, "
        "ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, "
        "DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM) VALUES (:ID_HISTORICO_OCORRENCIA, "
        ":ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, CAST(:DATA AS TIMESTAMP), :USUARIO, "
        ":COMPLEMENTO, :OBSERVACAO, CAST(:DATA_CRIACAO AS TIMESTAMP), "
        "CAST(:SEQUENCIAL_NOTA_ENTRADA AS NUMERIC), :ORIGEM)"));
    // DATA_CRIACAO is absent, so an edit keeps the creation time that the delete rule compares.
    // The OLD_ parameter carries the key as it was loaded, which finds the row even if the key
    // field was changed.
    Upd_HistoricoOcorrencia->modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ SET ID_HISTORICO_OCORRENCIA = "
        ":ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = CAST(:DATA AS TIMESTAMP), "
        "USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO, "
        "SEQUENCIAL_NOTA_ENTRADA = CAST(:SEQUENCIAL_NOTA_ENTRADA AS NUMERIC), ORIGEM = :ORIGEM "
        "WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    Upd_HistoricoOcorrencia->deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ "
                       "WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    q.setUpdateObject(Upd_HistoricoOcorrencia.get());
    // The rules hang on the query and not on the form, so they also apply to a row handled without
    // it, as when b_del_ocorrenciaClick removes one directly in a goods return.
    q.afterInsert = [this](plat::DataSet&) { Q_HistoricoOcorrenciaAfterInsert(); };
    q.beforePost = [this](plat::DataSet&) { Q_HistoricoOcorrenciaBeforePost(); };
    q.afterPost = [this](plat::DataSet&) { Q_HistoricoOcorrenciaAfterPost(); };
    q.beforeDelete = [this](plat::DataSet&) { Q_HistoricoOcorrenciaBeforeDelete(); };
    DS_HistoricoOcorrencia = std::make_unique<plat::DataSource>(&q);

    auto* v = new QVBoxLayout(TabSheet5);
    auto* barra = new QHBoxLayout();
    b_add_ocorrencia = new plat::SpeedButton(QStringLiteral("b_add_ocorrencia"),
                                             QStringLiteral("Adiciona"), TabSheet5);
    b_del_ocorrencia = new plat::SpeedButton(QStringLiteral("b_del_ocorrencia"),
                                             QStringLiteral("Exclui"), TabSheet5);
    barra->addWidget(b_add_ocorrencia);
    barra->addWidget(b_del_ocorrencia);
    barra->addStretch();
    v->addLayout(barra);
    DBGrid4 = new plat::DBGrid(QStringLiteral("DBGrid4"), TabSheet5);
    DBGrid4->setColumns(colunasSoLeitura({{"ID_HISTORICO_OCORRENCIA", "Id"},
                                          {"DATA", "Data"},
                                          {"USUARIO", "Usuário"},
                                          {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
                                          {"DESCRICAO_OCORRENCIA", "Descrição"},
                                          {"COMPLEMENTO", "Complemento"},
                                          {"OBSERVACAO_MOSTRAR", "Observação"}}));
    DBGrid4->setReadOnly(true);
    DBGrid4->setDataSource(DS_HistoricoOcorrencia.get());
    v->addWidget(DBGrid4, 1);
    b_add_ocorrencia->onClick = [this](QWidget&) { b_add_ocorrenciaClick(); };
    b_del_ocorrencia->onClick = [this](QWidget&) { b_del_ocorrenciaClick(); };
    // The fifth column ("Descrição") opens the whole remark.
    DBGrid4->onClick = [this](QWidget&) {
        // The index counts from 0: Id is 0, Data 1, Usuário 2, Ocorrência 3 and Descrição 4. A
        // column added before Descrição would shift it, and this number would have to follow.
        if (DBGrid4->selectedIndex() == 4)
            MostraObservacaoOcorrencia();
    };
    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenuOcorrencia"), DBGrid4);
    popup->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                   [this] {
                       // The menu items ask for the button's state when they are used, so
                       // disabling a button also stops its menu entry and its shortcut.
                       if (b_add_ocorrencia->isEnabled())
                           b_add_ocorrenciaClick();
                   });
    popup->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                   [this] {
                       if (b_del_ocorrencia->isEnabled())
                           b_del_ocorrenciaClick();
                   });
    plat::attachPopup(DBGrid4, popup);

    Q_HistoricoCancelamento = std::make_unique<plat::Query>();
    Q_HistoricoCancelamento->setName(QStringLiteral("Q_HistoricoCancelamento"));
    Q_HistoricoCancelamento->sql().setText(QString::fromUtf8(kCancelamentos));
    Q_HistoricoCancelamento->afterOpen = [](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    DS_HistoricoCancelamento = std::make_unique<plat::DataSource>(Q_HistoricoCancelamento.get());
    auto* c = new QVBoxLayout(tbHistoricoCancelamentoBaixa);
    DBGrid_Cancelamento =
        new plat::DBGrid(QStringLiteral("DBGrid_Cancelamento"), tbHistoricoCancelamentoBaixa);
    DBGrid_Cancelamento->setColumns(colunasSoLeitura({{"DATA_CRIACAO", "Cancelamento"},
                                                      {"USUARIO", "Usuário"},
                                                      {"DATA", "Baixa"},
                                                      {"VALOR", "Valor"}}));
    DBGrid_Cancelamento->setReadOnly(true);
    DBGrid_Cancelamento->setDataSource(DS_HistoricoCancelamento.get());
    c->addWidget(DBGrid_Cancelamento);

    F_Ocorrencia = plat::Form::create<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this);
}

// Loads both lists for the title's current key. Each query is closed before its parameter changes,
// since a new value takes effect only when the query is opened again. b_add_ocorrenciaClick also
// calls this to show the row just saved.
void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    plat::Query& q = *Q_HistoricoOcorrencia;
    q.close();
    q.paramByName(QStringLiteral("sequencial_titulo_pagar")).setValue(chave);
    q.open();
    plat::Query& c = *Q_HistoricoCancelamento;
    c.close();
    c.paramByName(QStringLiteral("sequencial_titulo")).setValue(chave);
    c.open();
}

// Reads the kind afresh at each call, so a changed permission counts at once. An empty result
// covers both a null id and a code that does not exist, and callers must decide what that means:
// BeforePost and b_del_ocorrenciaClick let it pass their permission test. NVL turns an unset
// COMPLEMENTO into 0, which OcorrenciaExit treats as a kind without complement.
std::optional<TipoOcorrenciaPagar> TF_Titulo_Pagar_Detalhe::TipoOcorrencia(const plat::Value& id) {
    if (id.isNull())
        return std::nullopt;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ O.TIPO_COMPLEMENTO, O.DESCRICAO, O.CAMPO_MODIFICACAO, "
        "NVL(O.COMPLEMENTO, 0) TEM_COMPLEMENTO, NVL(O.ATUALIZA_TITULO, 0) ATUALIZA_TITULO, "
        "PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO "
        "FROM TALDA_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :ID"));
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    TipoOcorrenciaPagar t;
    t.tipoComplemento = q.fieldByName(QStringLiteral("TIPO_COMPLEMENTO")).asString();
    t.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
    t.campoModificacao = q.fieldByName(QStringLiteral("CAMPO_MODIFICACAO")).asString();
    t.temComplemento = int(q.fieldByName(QStringLiteral("TEM_COMPLEMENTO")).asInteger());
    t.atualizaTitulo = int(q.fieldByName(QStringLiteral("ATUALIZA_TITULO")).asInteger());
    t.permissao = int(q.fieldByName(QStringLiteral("PERMISSAO_USUARIO")).asInteger());
    return t;
}

// Only tells the user; it stops nothing. Callers follow it with SilentAbort to end the operation.
void TF_Titulo_Pagar_Detalhe::MensagemPermissaoOcorrencia(const QString& descricao) {
    mensagem(QStringLiteral("Operação não permitida! Usuário: \"") +
                 frame::CurrentDbUser().trimmed() +
                 QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") + descricao +
                 QStringLiteral("\".  Por favor, verifique!"),
             plat::MsgType::Error);
}

// ------------------------------------------------------------------ row events

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert() {
    plat::Query& q = *Q_HistoricoOcorrencia;
    auto f = [&q](const char* nome) -> plat::Field& {
        return q.fieldByName(QString::fromLatin1(nome));
    };
    // The key is drawn when the row is inserted, not when it is saved, so a row given up
    // afterwards leaves a gap in the numbering.
    f("ID_HISTORICO_OCORRENCIA")
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("TALDA_fin.sq_historico_ocorrencia")));
    f("SEQUENCIAL_TITULO_PAGAR").setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    f("USUARIO").setAsString(frame::CurrentDbUser());
    // One reading of the server clock feeds both fields, so they cannot fall on different days
    // around midnight. An insert at 14:35 gets DATA at 00:00 of that day, through the empty QTime,
    // and DATA_CRIACAO at 14:35.
    const QDateTime agora = frame::ServerNow();
    f("DATA").setValue(plat::Value(QDateTime(agora.date(), QTime())));
    f("DATA_CRIACAO").setValue(plat::Value(agora));
}

// Repeats the permission check of the form's exit step, for a post that did not pass through it. A
// kind that is not found gets past this test and still has to meet the one on the complement.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost() {
    plat::Query& q = *Q_HistoricoOcorrencia;
    const auto tipo = TipoOcorrencia(q.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).value());
    if (tipo && tipo->permissao == 0) {
        MensagemPermissaoOcorrencia(tipo->descricao);
        F_Ocorrencia->FocaOcorrencia();
        throw plat::SilentAbort();
    }
    // A kind that needs no complement has a dot here by now, put there by OcorrenciaExit, and
    // passes. One of type C without a number to start from begins empty and is refused until
    // something is typed. The exception keeps the row from being posted.
    if (q.fieldByName(QStringLiteral("COMPLEMENTO")).asString().isEmpty()) {
        mensagem(QStringLiteral("Por Favor informe o Complemento!"), plat::MsgType::Warning);
        F_Ocorrencia->FocaOcorrencia();
        throw plat::SilentAbort();
    }
}

// Describes the title, not the occurrence, as the detail's fields stand at this moment. The text
// replaces what Log_Talda held, so the last posted row decides it.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost() {
    auto texto = [this](const char* nome) { return campo(nome).asString(); };
    auto valor = [this](const char* nome) {
        return plat::fmt::formatFloat(QStringLiteral("###,###,##0.00"), campo(nome).asFloat());
    };
    lista_->Log_Talda = QStringLiteral("Chave: ") + texto("SEQUENCIAL_TITULO_PAGAR") +
                        QStringLiteral("; Emissao: ") + texto("DATA_EMISSAO") +
                        QStringLiteral("; Vencimento: ") + texto("DATA_VENCIMENTO") +
                        QStringLiteral("; Valor: ") + valor("VALOR") + QStringLiteral("; Baixa: ") +
                        texto("DATA_BAIXA") + QStringLiteral("; Valor Pago: ") +
                        valor("VALOR_PAGO") + QStringLiteral("; Local de cobrança: ") +
                        texto("CODIGO_EMPRESA_LOCAL");
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete() {
    plat::Query& q = *Q_HistoricoOcorrencia;
    // All three signs are needed: an invoice key, origin A and a remark that starts with (CVF). An
    // occurrence with only two of them goes on to the next check.
    if (!q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).isNull() &&
        q.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("A") &&
        q.fieldByName(QStringLiteral("OBSERVACAO")).asString().startsWith(QLatin1String("(CVF)"))) {
        mensagem(QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente "
                                "conforme Regra de Vencimento em dias Fixo. Por favor verifique."),
                 plat::MsgType::Error);
        throw plat::SilentAbort();
    }
    // Kinds that do not update the title may go in any order, and so may a row whose kind is not
    // found.
    const auto tipo = TipoOcorrencia(q.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).value());
    if (!tipo || tipo->atualizaTitulo != 1)
        return;
    // Finds the newest updating occurrence of the title. Suppose two were created at 09:00 and
    // 10:00, and one that updates nothing at 11:00: the maximum is 10:00, so the 09:00 row is
    // refused until the 10:00 one is gone, while the 11:00 one has already left through the return
    // above. An aggregate gives one row even without matches, so field 0 can be read without a
    // test.
    plat::Query u;
    u.sql().setText(
        QStringLiteral("SELECT /*PRG #4044*/ MAX(H.DATA_CRIACAO) DATA_CRIACAO "
                       "FROM TALDA_FIN.HISTORICO_OCORRENCIA H JOIN TALDA_FIN.OCORRENCIA_PAGAR O "
                       "ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
                       "WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND O.ATUALIZA_TITULO = 1"));
    u.paramByName(QStringLiteral("SEQUENCIAL"))
        .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value());
    u.open();
    if (u.field(0).value() != q.fieldByName(QStringLiteral("DATA_CRIACAO")).value()) {
        mensagem(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para "
                                "atualizar dados do titulo devem ser excluídas de acordo com a "
                                "ordem de criação das mesmas, a última criada deverá ser a "
                                "primeira a ser excluída."),
                 plat::MsgType::Error);
        throw plat::SilentAbort();
    }
}

// ------------------------------------------------------------------ buttons

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick() {
    // An unsettled title under edit is saved first, because the title is read again once the
    // occurrence is recorded. A settled one, with DATA_BAIXA filled, skips this.
    if (campo("DATA_BAIXA").isNull() && editando())
        salvaTituloAberto();
    F_Ocorrencia->NovoRegistro(*Q_HistoricoOcorrencia);
    // Some kinds change the title's own data, so it is reloaded, put back into edit if the reload
    // left it outside, and then the list is refilled.
    RecarregaTituloPagar();
    if (!editando())
        titulo().edit();
    AbreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick() {
    plat::Query& q = *Q_HistoricoOcorrencia;
    if (!q.active() || q.isEmpty())
        return;
    // A null flag is refused just like 0: deleting needs an explicit non-zero value on the user's
    // own record.
    const plat::Value permite = frame::LookupValue(
        QStringLiteral("TALDA_RH.FUNCIONARIO"), QStringLiteral("PERMITE_EXCLUIR_OCORRENCIA"),
        QStringLiteral("USERNAME"), QString(), plat::Value(frame::CurrentDbUser().trimmed()));
    const auto tipo = TipoOcorrencia(q.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).value());
    if (permite.isNull() || permite.toInt() == 0) {
        mensagem(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"),
                 plat::MsgType::Information);
        return;
    }
    if (tipo && tipo->permissao == 0) {
        mensagem(QStringLiteral("Operação não permitida! Usuário: \"") +
                     frame::CurrentDbUser().trimmed() +
                     QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, "
                                    "verifique!"),
                 plat::MsgType::Error);
        return;
    }
    if (campo("DATA_BAIXA").isNull() && editando())
        salvaTituloAberto();
    // Filled through the outer join: an occurrence tied to logistics occurrence 57, say, is
    // refused here and has to be removed from that side, with the number named in the message.
    const qint64 logistica = q.fieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).asInteger();
    if (logistica > 0) {
        mensagem(QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de "
                                "Logística (") +
                     QString::number(logistica) +
                     QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de "
                                    "Logística."),
                 plat::MsgType::Information);
        return;
    }
    // Inside a goods return the row is taken straight out of the query instead of going through
    // the form's delete, the same split that Grava makes for saving.
    if (Devolucao())
        q.remove();
    else
        F_Ocorrencia->ExcluiRegistro(q);
    RecarregaTituloPagar();
    if (!editando())
        titulo().edit();
}

void TF_Titulo_Pagar_Detalhe::MostraObservacaoOcorrencia() {
    plat::Query& q = *Q_HistoricoOcorrencia;
    if (!q.active() || q.isEmpty())
        return;
    // This column holds at most 250 characters, so a remark of 300 shows its first 250.
    const QString texto = q.fieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).asString();
    if (texto.isEmpty())
        return;
    auto* janela = plat::Form::create<TF_Titulo_Pagar_Ocorrencia>(this);
    janela->Memo1->setText(texto);
    janela->showModal();
    // Deleted here because the detail owns the window and would otherwise keep one for each click
    // until it is destroyed itself.
    delete janela;
    if (q.state() == plat::DataSet::State::Browse)
        q.edit();
}

}  // namespace payables
