/*
 * Builds the preferences tab of the client screen and keeps its controls in step with the client
 * record. The constructor does the building, replaces some of the screen's own edits and connects
 * the handlers, so the screen's tab, query and widgets must exist before it runs. A look-up goes
 * from its button or F3 to the search, while the exit handlers turn a code into its description
 * and in some cases refuse it. The week-day boxes have no field of their own: they are read from
 * and written to one text field, with a flag that keeps the two directions from calling each
 * other.
 */
#include "registry/U_Entidade2_Cliente_Preferencias.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Tipo_Tabela.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// The edit's colour while it can be used, followed by the one it takes when disabled.
const QColor kJanelaPref(Qt::white);
const QColor kBotaoPref(0xF0, 0xF0, 0xF0);

// Runs a query that takes one :ID and returns its first column. Null means either that no row was
// found or that the column itself is null, and callers treat the two alike.
plat::Value descricaoPref(const QString& sql, const plat::Value& id) {
    plat::Query q;
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.open();
    return q.isEmpty() ? plat::Value() : q.field(0).value();
}

// Table and key names are put straight into the statement, so they must be fixed names from the
// code; the value itself is bound. The cast makes the comparison numeric whatever type the value
// arrives in.
QString sqlDescricaoPref(const char* tabela, const char* chave) {
    return QStringLiteral("SELECT DESCRICAO FROM %1 WHERE %2 = CAST(:ID AS numeric)")
        .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave));
}

// The focus is moved before the message is shown, and only if the edit can take it. The throw
// means that callers must clear their fields before calling.
[[noreturn]] void recusaPref(plat::DBEdit* edit, const QString& erro) {
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
    plat::messageDlg(erro, plat::MsgType::Error, plat::Btn::Ok);
    throw plat::SilentAbort();
}

}  // namespace

TAbaClientePreferencias::TAbaClientePreferencias(TF_Entidade2_Cliente& tela) : tela_(tela) {
    plat::TabSheet* aba = tela.tsPreferencias;
    // The cast is unchecked: the tab must already have a vertical box layout.
    auto* layout = static_cast<QVBoxLayout*>(aba->layout());
    // Rows are inserted from position 0 onwards, which places them above whatever the tab already
    // holds, in the order in which linha is called.
    int posicao = 0;
    const auto linha = [&](std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget(aba);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* c : ws) {
            // The controls are created without a parent and get the row widget here, which then
            // deletes them along with itself.
            c->setParent(w);
            h->addWidget(c);
        }
        h->addStretch();
        layout->insertWidget(posicao++, w);
    };
    const auto rotulo = [](const char* t) {
        return new plat::Label(QString(), QString::fromUtf8(t), nullptr);
    };
    const auto edit = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), nullptr);
        e->setDataField(&tela.dsCliente, QString::fromLatin1(campo));
        return e;
    };
    const auto texto = [&](const char* campo) {
        auto* t = new plat::DBText(QStringLiteral("txt") + QString::fromLatin1(campo), nullptr);
        t->setDataField(&tela.dsCliente, QString::fromLatin1(campo));
        return t;
    };
    const auto botao = [](const char* nome, const char* legenda) {
        return new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(legenda),
                                     nullptr);
    };
    const auto marca = [&](const char* nome, const char* legenda, const char* campo) {
        auto* c =
            new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(legenda), nullptr);
        // The field holds 1 or 0, and these texts tie the two states of the box to those values.
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(&tela.dsCliente, QString::fromLatin1(campo));
        return c;
    };

    DBETIPOTAB = edit("DBETIPOTAB", "ID_TIPO_TABELA");
    b_tipo_tabela = botao("b_tipo_tabela", "...");
    b_cad_tipo_tabela = botao("b_cad_tipo_tabela", "Cadastrar Tipo de Tabela");
    linha({rotulo("Tipo de Tabela"), DBETIPOTAB, b_tipo_tabela, b_cad_tipo_tabela,
           texto("DESCRICAO_TIPO_TABELA")});
    dbeTipoFaturamento = edit("dbeTipoFaturamento", "ID_TIPO_FATURAMENTO");
    b_TipoFaturamento = botao("b_TipoFaturamento", "...");
    linha({rotulo("Tipo de Faturamento"), dbeTipoFaturamento, b_TipoFaturamento,
           texto("DESCRICAO_TIPO_FATURAMENTO")});
    edtArquivoExportarFaturamento = edit("edtArquivoExportarFaturamento", "ID_ARQUIVO_FATURAMENTO");
    btnArquivoExportarFaturamento = botao("btnArquivoExportarFaturamento", "...");
    linha({rotulo("Arquivo Exportar Faturamento"), edtArquivoExportarFaturamento,
           btnArquivoExportarFaturamento, texto("DESCRICAO_ARQUIVO_FATURAMENTO")});
    DBE_LayoutEtiqueta = edit("DBE_LayoutEtiqueta", "LAYOUT_ETQ_CLIENTE_EXPEDICAO");
    Btn_LayoutEtiqueta = botao("Btn_LayoutEtiqueta", "...");
    linha({rotulo("Layout Etiqueta"), DBE_LayoutEtiqueta, Btn_LayoutEtiqueta,
           texto("LAYOUT_ETQ_CLIENTE_DESCRICAO")});
    DBEdit_LayoutExpedicao = edit("DBEdit_LayoutExpedicao", "ID_LAYOUT_ARQUIVO_EXP_REC");
    btn_LayoutExpedicao = botao("btn_LayoutExpedicao", "...");
    linha({rotulo("Layout Arquivo"), DBEdit_LayoutExpedicao, btn_LayoutExpedicao,
           texto("DESCRICAO_LAYOUT")});
    cbNaoCalculaICMSST = marca("cbNaoCalculaICMSST", "Não calcula Antecipação do ICMS ST",
                               "CALCULA_ICMSST_ANTECIPADO");
    RdG_MotivoAntecipacaoICMSST = new plat::DBRadioGroup(
        QStringLiteral("RdG_MotivoAntecipacaoICMSST"), QStringLiteral("Motivo"), nullptr);
    RdG_MotivoAntecipacaoICMSST->setItems(
        {QStringLiteral("Possui Liminar"), QStringLiteral("Envia Guia Paga")}, 2);
    // Values pair with the items by position: the first choice stores 0 and the second stores 1.
    RdG_MotivoAntecipacaoICMSST->values = {QStringLiteral("0"), QStringLiteral("1")};
    RdG_MotivoAntecipacaoICMSST->setDataField(&tela.dsCliente,
                                              QStringLiteral("MOTIVO_ICMSST_ANTECIPADO"));
    linha({cbNaoCalculaICMSST, RdG_MotivoAntecipacaoICMSST});
    linha({marca("cbLiminarExcluirICMS",
                 "Possui liminar sobre \"Exclusão do ICMS e FECP da base de cálculo de "
                 "PIS/COFINS\"",
                 "LIMINAR_EXCLUIR_ICMS_BASE_PIS"),
           marca("cbImprimirPesoPadrao", "Imprimir Produto de Peso Padrão em Caixa no Danfe",
                 "IMPRIMIR_PESO_PADRAO_DANFE")});

    // The receiving hours: free text with the hours other clients use.
    QWidget* antigo = tela.dbeHorarioRecebimento;
    cxDBCB_HorarioRecebimento =
        new plat::DBComboBox(QStringLiteral("cxDBCB_HorarioRecebimento"), antigo->parentWidget());
    // Allows free typing, so hours that are not in the list can be entered as well.
    cxDBCB_HorarioRecebimento->setDropDownList(false);
    cxDBCB_HorarioRecebimento->setDataField(&tela.dsCliente, QStringLiteral("HORARIO_RECEBIMENTO"));
    // replaceWidget hands back the old layout item, which the caller then owns, hence the delete.
    // The item does not own the old edit, so that is deleted separately on the next line.
    delete antigo->parentWidget()->layout()->replaceWidget(antigo, cxDBCB_HorarioRecebimento);
    delete antigo;
    // The screen's pointer must follow the replacement, or it would still point to the deleted
    // edit.
    tela.dbeHorarioRecebimento = cxDBCB_HorarioRecebimento;

    // Fixed due days in their group box, instead of the plain edits.
    QWidget* linhaDias = tela.cbUtilizaDiasFixos->parentWidget();
    // An edit that is not found gives a null pointer, and deleting null does nothing.
    for (const char* n : {"dbeTipoDias", "dbeDiasVencimento", "dbeDiasSemana"})
        delete linhaDias->findChild<QWidget*>(QString::fromLatin1(n));
    grbDiasFixos = new plat::GroupBox(QStringLiteral("grbDiasFixos"),
                                      QStringLiteral("Dias Fixos de Vencimento"), linhaDias);
    auto* g = new QVBoxLayout(grbDiasFixos);
    rdgTipoMes = new plat::DBRadioGroup(QStringLiteral("rdgTipoMes"), QString(), grbDiasFixos);
    rdgTipoMes->setItems(
        {QStringLiteral("Dias do Mês Permitidos"), QStringLiteral("Dias Semana Permitidos")}, 2);
    // M goes with the days of the month and S with the days of the week. The position of each
    // choice, 0 or 1, is what rdgTipoMesClick tests.
    rdgTipoMes->values = {QStringLiteral("M"), QStringLiteral("S")};
    rdgTipoMes->setDataField(&tela.dsCliente, QStringLiteral("TIPO_DIAS_PERMITIDOS"));
    g->addWidget(rdgTipoMes);
    edtDiasPermitidos = new plat::DBEdit(QStringLiteral("edtDiasPermitidos"), grbDiasFixos);
    edtDiasPermitidos->setDataField(&tela.dsCliente, QStringLiteral("DIAS_VENCIMENTO_PERMITIDOS"));
    edtDiasPermitidos->setToolTip(
        QStringLiteral("(Informe valores entre 1 e 31, separados por vírgula)"));
    g->addWidget(edtDiasPermitidos);
    rdgDiasSemana = new plat::GroupBox(QStringLiteral("rdgDiasSemana"), QString(), grbDiasFixos);
    auto* hs = new QHBoxLayout(rdgDiasSemana);
    const char* dias[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
    for (int i = 0; i < 7; ++i) {
        // The position in diasSemana plus one is the day number, so the boxes must be added from
        // Sunday on: Dom is cbDia1 and Sab is cbDia7.
        auto* c = new plat::CheckBox(QStringLiteral("cbDia%1").arg(i + 1),
                                     QString::fromLatin1(dias[i]), rdgDiasSemana);
        c->onClick = [this](QWidget&) { gravaDiasSemana(); };
        hs->addWidget(c);
        diasSemana.push_back(c);
    }
    g->addWidget(rdgDiasSemana);
    // Puts the group directly after its check box, wherever that sits in the row.
    static_cast<QBoxLayout*>(linhaDias->layout())
        ->insertWidget(linhaDias->layout()->indexOf(tela.cbUtilizaDiasFixos) + 1, grbDiasFixos);

    // Handlers.
    const auto liga = [](plat::DBEdit* e, plat::SpeedButton* b, std::function<void()> saida,
                         std::function<void()> busca, bool soHabilitado) {
        e->onExit = [saida](QWidget&) { saida(); };
        b->onClick = [busca](QWidget&) { busca(); };
        e->onKeyDown = [b, soHabilitado](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (!soHabilitado || b->isEnabled()))
                b->click();
        };
    };
    // The look-ups: a row per edit, with its button; F3 in the edit clicks it
    // (for the price-table type only while the button is enabled).
    const auto global = [](plat::DBEdit* e, const QString& sql, const char* campo,
                           std::function<void()> saida) {
        return frame::PesquisaCampo{.edit = e,
                                    .sql = sql,
                                    .resultado = 2,
                                    .dialogo = frame::PesquisaDialogo::Global,
                                    .campo = QString::fromLatin1(campo),
                                    .saida = std::move(saida)};
    };
    // For statements that list the code first; resultado and dialogo keep their defaults.
    const auto global5 = [](plat::DBEdit* e, const QString& sql, const char* campo,
                            std::function<void()> saida) {
        return frame::PesquisaCampo{.edit = e,
                                    .sql = sql,
                                    .operadorPadrao = 2,
                                    .campo = QString::fromLatin1(campo),
                                    .saida = std::move(saida)};
    };
    struct LookUpPreferencia {
        plat::SpeedButton* botao;
        frame::PesquisaCampo pesquisa;
        bool soHabilitado;
    };
    // Each entry holds the button, the search and whether F3 needs the button enabled. The exit
    // handler is part of the search, so the same function serves a typed code and is handed to the
    // look-up. To add a look-up, add an entry here; the loop below does the connecting.
    const LookUpPreferencia pesquisas[] = {
        {b_tipo_tabela,
         global(DBETIPOTAB,
                QStringLiteral("SELECT Descricao \"Descrição\", Id_Tipo_Tabela "
                               "\"Código\"\n  FROM TALDA_VEN.Tipo_Tabela\n"
                               " WHERE UPPER(Descricao) LIKE :WordSearch"),
                "ID_TIPO_TABELA", [this] { DBETIPOTABExit(); }),
         true},
        {b_TipoFaturamento,
         global(dbeTipoFaturamento,
                QStringLiteral("SELECT Descricao \"Descrição\", Id_Tipo_Faturamento "
                               "\"Código\"\n  FROM TALDA_VEN.Tipo_Faturamento\n"
                               " WHERE UPPER(Descricao) LIKE :WordSearch"),
                "ID_TIPO_FATURAMENTO", [this] { dbeTipoFaturamentoExit(); }),
         false},
        {btnArquivoExportarFaturamento,
         global5(edtArquivoExportarFaturamento,
                 QStringLiteral("SELECT ID_ARQUIVO_FATURAMENTO \"Código\", DESCRICAO "
                                "\"Descrição\"\n  FROM TALDA_VEN.ARQUIVO_FATURAMENTO "
                                "ORDER BY DESCRICAO"),
                 "ID_ARQUIVO_FATURAMENTO", [this] { edtArquivoExportarFaturamentoExit(); }),
         false},
        {Btn_LayoutEtiqueta,
         global5(DBE_LayoutEtiqueta,
                 QStringLiteral("SELECT id_layout_exp \"Código\", descricao "
                                "\"Descrição\"\n  FROM TALDA_VEN.layout_exp WHERE "
                                "ativo = 1"),
                 "LAYOUT_ETQ_CLIENTE_EXPEDICAO", [this] { DBE_LayoutEtiquetaExit(); }),
         false},
        {btn_LayoutExpedicao,
         global5(DBEdit_LayoutExpedicao,
                 QStringLiteral("SELECT id_layout_arquivo_exp_rec \"Código\", "
                                "descricao \"Descrição\"\n  FROM "
                                "TALDA_VEN.layout_arquivo_exp_rec\n WHERE expedicao = "
                                "1 AND ativo = 1"),
                 "ID_LAYOUT_ARQUIVO_EXP_REC", [this] { DBEdit_LayoutExpedicaoExit(); }),
         false},
        {tela.btnFormaAnaliseCredito,
         global5(tela.dbeFormaAnaliseCredito,
                 QStringLiteral("SELECT ID_TIPO_ANALISE_CREDITO \"Código\", DESCRICAO "
                                "\"Descrição\"\n  FROM TALDA_FIN.TIPO_ANALISE_CREDITO "
                                "ORDER BY 1"),
                 "FORMA_ANALISE_CREDITO", [this] { dbeFormaAnaliseCreditoExit(); }),
         false},
    };
    for (const LookUpPreferencia& l : pesquisas) {
        liga(
            static_cast<plat::DBEdit*>(l.pesquisa.edit), l.botao, l.pesquisa.saida,
            [this, p = l.pesquisa] { frame::Pesquisa(tela_.qryCliente, p); }, l.soHabilitado);
    }
    b_cad_tipo_tabela->onClick = [](QWidget&) {
        // The form has no owner, so it is released by hand on both paths, after a normal close and
        // before an exception is passed on.
        auto* cadastro = plat::Form::create<TF_Tipo_Tabela>(nullptr);
        try {
            cadastro->showModal();
        } catch (...) {
            cadastro->release();
            throw;
        }
        cadastro->release();
    };
    tela.cbEnviarArquivoExpedicao->onClick = [this](QWidget&) {
        HabilitaLayoutExpedicao(tela_.cbEnviarArquivoExpedicao->isChecked());
    };
    cbNaoCalculaICMSST->onClick = [this](QWidget&) {
        const bool marcado = cbNaoCalculaICMSST->isChecked();
        HabilitaMotivoICMSST(marcado);
        plat::DataSet& c = tela_.qryCliente;
        plat::Field& motivo = c.fieldByName(QStringLiteral("MOTIVO_ICMSST_ANTECIPADO"));
        // Unchecking the box sets a stored reason back to 0, so a 1 becomes 0. A reason that is
        // still empty is left empty, and the record is not put into edit for it.
        if (!marcado && !motivo.asString().trimmed().isEmpty()) {
            if (c.state() != plat::DataSet::State::Edit)
                c.edit();
            motivo.setValue(0);
        }
    };
    tela.cbUtilizaDiasFixos->onClick = [this](QWidget&) {
        // The group is switched first, then the choice inside it decides which of the two day
        // inputs is open.
        grbDiasFixos->setEnabled(tela_.cbUtilizaDiasFixos->isChecked());
        rdgTipoMesClick();
    };
    rdgTipoMes->onClick = [this](QWidget&) { rdgTipoMesClick(); };
    // Both events lead to the same method. It only sets enabled states, so running it twice for
    // one action changes nothing.
    rdgTipoMes->onChange = [this](QWidget&) { rdgTipoMesClick(); };
    edtDiasPermitidos->onKeyPress = [](QWidget&, QChar& key) { key = FiltraTeclaDias(key); };
    tela.dsCliente.listen([this](plat::DataEvent ev, plat::Field* f) {
        if (ev == plat::DataEvent::UpdateRecord)
            return;
        // A null field means that the event is not about one particular field, so the boxes are
        // read again. A change to any other field cannot affect them and is ignored.
        if (!f || f->fieldName().compare(QLatin1String("DIAS_SEMANA_PERMITIDOS"),
                                         Qt::CaseInsensitive) == 0)
            leDiasSemana();
    });
}

// Lets through digits, the comma, backspace (8) and Enter (13), and turns other keys into a null
// character: 7 stays 7, while a letter, a space or a minus sign is dropped. It sees one key at a
// time, so it does not judge the range from 1 to 31.
QChar TAbaClientePreferencias::FiltraTeclaDias(QChar key) {
    const ushort k = key.unicode();
    if (k == 8 || k == 13 || key == QLatin1Char(',') ||
        (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    return QChar();
}

void TAbaClientePreferencias::HabilitaLayoutExpedicao(bool habilitar) {
    DBEdit_LayoutExpedicao->setEnabled(habilitar);
    DBEdit_LayoutExpedicao->setColor(habilitar ? kJanelaPref : kBotaoPref);
    // Follows the edit's effective state: isEnabled is also false while a parent widget is
    // disabled, even if true was passed in.
    btn_LayoutExpedicao->setEnabled(DBEdit_LayoutExpedicao->isEnabled());
}

void TAbaClientePreferencias::HabilitaMotivoICMSST(bool habilitar) {
    RdG_MotivoAntecipacaoICMSST->setEnabled(habilitar);
}

// Runs the query again on each call, so hours entered since the last time appear in the list.
void TAbaClientePreferencias::P_HorarioRecebimento() {
    plat::Query& q = tela_.Q_HorarioRecebimento;
    q.close();
    q.open();
    QStringList horas;
    for (q.first(); !q.eof(); q.next())
        horas << q.field(0).asString();
    // Gives the list one blank entry when no hours are found, so it is never empty.
    if (horas.isEmpty())
        horas << QString();
    const QString atual =
        tela_.qryCliente.fieldByName(QStringLiteral("HORARIO_RECEBIMENTO")).asString();
    // The text is set after the items, so the record's own value is what shows in the end, even
    // when it is not in the list.
    cxDBCB_HorarioRecebimento->setItems(horas);
    cxDBCB_HorarioRecebimento->setText(atual);
}

// Choice 0 opens the days of the month and choice 1 the days of the week. With neither chosen,
// both stay disabled.
void TAbaClientePreferencias::rdgTipoMesClick() {
    const int i = rdgTipoMes->itemIndex();
    edtDiasPermitidos->setEnabled(i == 0);
    rdgDiasSemana->setEnabled(i == 1);
}

// Sets by code what the click handlers would otherwise set, because showing a record involves no
// click. It reads the check boxes, so they must already show the current client.
void TAbaClientePreferencias::aoMostrar() {
    P_HorarioRecebimento();
    HabilitaLayoutExpedicao(tela_.cbEnviarArquivoExpedicao->isChecked());
    grbDiasFixos->setEnabled(tela_.cbUtilizaDiasFixos->isChecked());
    rdgTipoMesClick();
    leDiasSemana();
}

void TAbaClientePreferencias::abaSelecionada() {
    // Each time the tab is chosen it starts on the same inner page, and the reason's state comes
    // from the stored field rather than from the check box.
    tela_.pgPreferencias->setActivePage(tela_.tsEspecieCobranca);
    HabilitaMotivoICMSST(
        tela_.qryCliente.fieldByName(QStringLiteral("CALCULA_ICMSST_ANTECIPADO")).asInteger() == 1);
}

// A client type that uses the standard price table keeps the client's price
// tables as the type rebuilt them.
void TAbaClientePreferencias::paginaSelecionada() {
    if (tela_.pgPreferencias->activePage() != tela_.tsTabelaPreco)
        return;
    // The grid may be missing, in which case nothing is done. The flag is assigned both ways, so a
    // client type without the standard table makes the grid writable again.
    if (plat::DBGrid* precos = tela_.satelite(QStringLiteral("cxGridTabelaPrecoDBTableView1")))
        precos->setReadOnly(tela_.V_UtilizaTabelaPrecoPadrao);
}

// The week days as the day numbers (1 Sunday … 7 Saturday) separated by commas.
void TAbaClientePreferencias::leDiasSemana() {
    // Skips the reading while gravaDiasSemana is writing the field, and while there is no open
    // client query to read from.
    if (lendoDias_ || !tela_.qryCliente.active())
        return;
    const QStringList dias =
        tela_.qryCliente.isEmpty()
            ? QStringList()
            : tela_.qryCliente.fieldByName(QStringLiteral("DIAS_SEMANA_PERMITIDOS"))
                  .asString()
                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Showing the days is no change of them.
    lendoDias_ = true;
    // With "2,4,6" the boxes Seg, Qua and Sex are checked and the other four cleared. The parts
    // are compared as they stand, so a number with a space beside it would not match.
    for (size_t i = 0; i < diasSemana.size(); ++i)
        diasSemana[i]->setChecked(dias.contains(QString::number(i + 1)));
    lendoDias_ = false;
}

// Collects the checked boxes in ascending order: Dom and Sab give "1,7". With no box checked the
// field becomes null instead of an empty text.
void TAbaClientePreferencias::gravaDiasSemana() {
    if (lendoDias_)
        return;
    QStringList dias;
    for (size_t i = 0; i < diasSemana.size(); ++i) {
        if (diasSemana[i]->isChecked())
            dias << QString::number(i + 1);
    }
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        c.edit();
    // The flag is up while the field changes, since the change event would otherwise make
    // leDiasSemana set the boxes again. The catch lowers it too; if it stayed up, neither method
    // would work afterwards.
    lendoDias_ = true;
    try {
        c.fieldByName(QStringLiteral("DIAS_SEMANA_PERMITIDOS"))
            .setValue(dias.isEmpty() ? plat::Value() : plat::Value(dias.join(QLatin1Char(','))));
    } catch (...) {
        lendoDias_ = false;
        throw;
    }
    lendoDias_ = false;
}

// Fills in the description of the typed code. With an empty code it returns early and leaves the
// description as it is; a code without a match empties it, with no message.
void TAbaClientePreferencias::DBETIPOTABExit() {
    plat::DataSet& c = tela_.qryCliente;
    plat::Field& id = c.fieldByName(QStringLiteral("ID_TIPO_TABELA"));
    if (!c.editing() || id.isNull())
        return;
    c.fieldByName(QStringLiteral("DESCRICAO_TIPO_TABELA"))
        .setValue(
            descricaoPref(sqlDescricaoPref("TALDA_VEN.Tipo_Tabela", "ID_TIPO_TABELA"), id.value()));
}

// Works like the price-table type: an empty code changes nothing, and an unknown one clears the
// description.
void TAbaClientePreferencias::dbeTipoFaturamentoExit() {
    plat::DataSet& c = tela_.qryCliente;
    plat::Field& id = c.fieldByName(QStringLiteral("ID_TIPO_FATURAMENTO"));
    if (!c.editing() || id.isNull())
        return;
    c.fieldByName(QStringLiteral("DESCRICAO_TIPO_FATURAMENTO"))
        .setValue(descricaoPref(
            sqlDescricaoPref("TALDA_VEN.Tipo_Faturamento", "Id_Tipo_Faturamento"), id.value()));
}

void TAbaClientePreferencias::edtArquivoExportarFaturamentoExit() {
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        return;
    plat::Field& id = c.fieldByName(QStringLiteral("ID_ARQUIVO_FATURAMENTO"));
    // Unlike the two handlers above, an empty code also clears the description here. An unknown
    // code gives null as well, without a refusal.
    c.fieldByName(QStringLiteral("DESCRICAO_ARQUIVO_FATURAMENTO"))
        .setValue(id.isNull() ? plat::Value()
                              : descricaoPref(sqlDescricaoPref("TALDA_VEN.ARQUIVO_FATURAMENTO",
                                                               "ID_ARQUIVO_FATURAMENTO"),
                                              id.value()));
}

void TAbaClientePreferencias::dbeFormaAnaliseCreditoExit() {
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        return;
    plat::Field& id = c.fieldByName(QStringLiteral("FORMA_ANALISE_CREDITO"));
    // Same rule as for the billing file: empty or unknown codes leave no description behind.
    c.fieldByName(QStringLiteral("DESC_FORMA_ANALISE_CREDITO"))
        .setValue(id.isNull() ? plat::Value()
                              : descricaoPref(sqlDescricaoPref("TALDA_FIN.TIPO_ANALISE_CREDITO",
                                                               "ID_TIPO_ANALISE_CREDITO"),
                                              id.value()));
}

// Checks the label layout in order: blank, unknown, inactive. A blank one is accepted and clears
// the description. The other two clear it and refuse, but the code stays in its field so the user
// can correct it.
void TAbaClientePreferencias::DBE_LayoutEtiquetaExit() {
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        return;
    plat::Field& descricao = c.fieldByName(QStringLiteral("LAYOUT_ETQ_CLIENTE_DESCRICAO"));
    const QString texto = DBE_LayoutEtiqueta->text().trimmed();
    plat::Field& id = c.fieldByName(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
    if (texto.isEmpty() || id.isNull()) {
        descricao.setValue(plat::Value());
        return;
    }
    const plat::Value d =
        descricaoPref(sqlDescricaoPref("TALDA_VEN.LAYOUT_EXP", "ID_LAYOUT_EXP"), id.value());
    if (d.isNull()) {
        descricao.setValue(plat::Value());
        // The typed text goes into the message, so 15 reads as "Layout (15) inexistente!".
        recusaPref(DBE_LayoutEtiqueta, QStringLiteral("Layout (") + texto +
                                           QStringLiteral(") inexistente! Por favor, verifique!"));
    }
    if (frame::LayoutExportacaoAtivo(qint64(id.asFloat())) == 0) {
        descricao.setValue(plat::Value());
        recusaPref(DBE_LayoutEtiqueta,
                   QStringLiteral("O Layout (") + texto +
                       QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
    }
    // Reached only by a layout that exists and is active, so a description on the screen belongs
    // to a code that passed.
    descricao.setValue(d);
}

// Stricter than the label layout: a refused code is removed from the record together with its
// description. Text and field are both tested, and either one being empty counts as no layout.
void TAbaClientePreferencias::DBEdit_LayoutExpedicaoExit() {
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        return;
    plat::Field& id = c.fieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"));
    plat::Field& descricao = c.fieldByName(QStringLiteral("DESCRICAO_LAYOUT"));
    if (DBEdit_LayoutExpedicao->text().trimmed().isEmpty() || id.isNull()) {
        descricao.setValue(plat::Value());
        return;
    }
    const plat::Value d = descricaoPref(
        sqlDescricaoPref("TALDA_VEN.layout_arquivo_exp_rec", "id_layout_arquivo_exp_rec"),
        id.value());
    descricao.setValue(d);
    // True for an unknown code and also for a layout whose description is blank, since both give
    // an empty text.
    if (d.toString().isEmpty()) {
        id.setValue(plat::Value());
        recusaPref(
            DBEdit_LayoutExpedicao,
            QStringLiteral("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!"));
    }
    // Returns a row only for a layout that must be refused: ativo 0 gives A, ativo 1 with
    // expedicao 0 gives B. An active dispatch layout, with both at 1, matches nothing, so the null
    // result means accepted.
    const plat::Value situacao =
        descricaoPref(QStringLiteral("SELECT CASE WHEN ativo = 0 THEN 'A' ELSE 'B' END\n"
                                     "  FROM TALDA_VEN.layout_arquivo_exp_rec\n"
                                     " WHERE id_layout_arquivo_exp_rec = CAST(:ID AS numeric)\n"
                                     "   AND (ativo = 0 OR (ativo = 1 AND expedicao = 0))"),
                      id.value());
    if (situacao.isNull())
        return;
    // Both fields are emptied before the refusal, because recusaPref throws and nothing after it
    // would run. The letter found above then picks the message.
    id.setValue(plat::Value());
    descricao.setValue(plat::Value());
    recusaPref(DBEdit_LayoutExpedicao,
               situacao.toString() == QLatin1String("A")
                   ? QStringLiteral("O Layout Arquivo escolhido não está Ativo!  Por favor, "
                                    "verifique o Cadastro de Layout Arquivo Expedição/Recepção!")
                   : QStringLiteral("O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por "
                                    "favor, verifique o Cadastro de Layout Arquivo "
                                    "Expedição/Recepção!"));
}

}  // namespace registry
