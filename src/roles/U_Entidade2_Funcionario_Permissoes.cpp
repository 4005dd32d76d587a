/*
 * Builds the permission pages from the table of rights and keeps boxes, mode groups and the
 * employee row in step. A click on a right's box goes to clicou, which clears or proposes
 * dependent values, then to AplicaRegras, which enables, hides or zeroes boxes and ends in
 * mostraModos; a row just read joins that chain through AposLeitura. These rules write through
 * poe, which acts just on a row being edited, so they leave a merely displayed row unchanged.
 * cbPagamentoOrcamento has no column of its own: its tick is derived after reading and settled
 * before saving.
 */
#include "roles/U_Entidade2_Funcionario_Permissoes.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "roles/DireitosFuncionario.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace roles {

namespace {

using D = DependenciaDireito;

// The caption without its suffix; AtualizaTituloRomaneioIntegrado starts from it each time, so
// suffixes don't pile up.
const char* const kRomaneio = "Permite alterar Romaneio já Integrado";

// A page's boxes go into a column that scrolls.
QVBoxLayout* colunaDe(plat::TabSheet* pagina) {
    auto* fora = new QVBoxLayout(pagina);
    auto* rolagem = new QScrollArea(pagina);
    rolagem->setWidgetResizable(true);
    auto* dentro = new QWidget(rolagem);
    rolagem->setWidget(dentro);
    fora->addWidget(rolagem);
    auto* coluna = new QVBoxLayout(dentro);
    return coluna;
}

// Each option is written "caption=value" and separated by a bar: "Não=0|1º Aprovação=1" gives the
// captions "Não" and "1º Aprovação" with the values "0" and "1". The two lists must keep the same
// order, as they are matched by position. An option without "=" gets an empty value.
plat::DBRadioGroup* grupoDeModo(const char* nome, const QString& legenda, const QString& opcoes,
                                plat::DataSource* ds, const char* coluna, QWidget* pai) {
    auto* g = new plat::DBRadioGroup(QString::fromLatin1(nome), legenda, pai);
    QStringList itens;
    QStringList valores;
    for (const QString& par : opcoes.split(QLatin1Char('|'))) {
        itens << par.section(QLatin1Char('='), 0, 0);
        valores << par.section(QLatin1Char('='), 1, 1);
    }
    g->setItems(itens, int(itens.size()));
    g->values = valores;
    g->setDataField(ds, QString::fromLatin1(coluna));
    return g;
}

}  // namespace

PermissoesFuncionario::PermissoesFuncionario(TF_Entidade2_Funcionario& tela, plat::TabSheet* aba)
    : tela_(tela) {
    monta(aba);
}

void PermissoesFuncionario::monta(plat::TabSheet* aba) {
    auto* fora = new QVBoxLayout(aba);
    paginas_ = new plat::PageControl(QStringLiteral("pcPermissoes"), aba);
    fora->addWidget(paginas_);
    QMap<QString, QVBoxLayout*> colunas;
    QMap<QString, QVBoxLayout*> grupos;
    int n = 0;
    for (const QString& titulo : PaginasPermissoes()) {
        // The titles become the keys of both maps, so a right's pagina must equal one of them
        // exactly to find its column.
        plat::TabSheet* p = paginas_->addPage(QStringLiteral("TabSheet%1").arg(++n), titulo);
        paginasPorNome_.insert(titulo, p);
        colunas.insert(titulo, colunaDe(p));
    }
    plat::DataSource* ds = &tela_.dsFuncionario;
    for (const DireitoFuncionario& d : DireitosFuncionario()) {
        if (d.tipo == TipoDireito::SemControle)
            continue;
        const QString pagina = QString::fromUtf8(d.pagina);
        QVBoxLayout* onde = colunas.value(pagina);
        if (d.grupo) {
            // The page is part of the key, so groups of the same name on two pages get separate
            // boxes. The first right of a group creates its box, and later ones join it.
            const QString chave = pagina + QLatin1Char('/') + QString::fromUtf8(d.grupo);
            if (!grupos.contains(chave)) {
                auto* g = new plat::GroupBox(QStringLiteral("gb") + QString::fromLatin1(d.coluna),
                                             QString::fromUtf8(d.grupo), paginasPorNome_[pagina]);
                grupos.insert(chave, new QVBoxLayout(g));
                onde->addWidget(g);
            }
            onde = grupos.value(chave);
        }
        // The parent is the widget that holds the layout: the group box, or the scrolled widget of
        // a page. AplicaRegras relies on this when it hides a box's parent.
        QWidget* pai = onde->parentWidget() ? onde->parentWidget() : paginasPorNome_[pagina];
        const QString coluna = QString::fromLatin1(d.coluna);
        if (d.tipo == TipoDireito::Modo) {
            auto* g = grupoDeModo(d.coluna, QString::fromUtf8(d.legenda),
                                  QString::fromUtf8(d.opcoes), ds, d.coluna, pai);
            modos_.insert(coluna, g);
            onde->addWidget(g);
            continue;
        }
        auto* c = new plat::DBCheckBox(coluna, QString::fromUtf8(d.legenda), pai);
        c->valueChecked = QString::fromLatin1(d.marcado);
        c->valueUnchecked = QString::fromLatin1(d.desmarcado);
        c->setDataField(ds, coluna);
        // The column name is captured by value, because the loop's string is gone by the time of a
        // click.
        c->onClick = [this, coluna](QWidget&) { clicou(coluna); };
        caixas_.insert(coluna, c);
        onde->addWidget(c);
    }
    // Both boxes of the stock check show the one column.
    cbVerificaEstoque2 = new plat::DBCheckBox(
        QStringLiteral("VERIFICA_ESTOQUE2"),
        QString::fromUtf8(DireitoPorColuna(QStringLiteral("VERIFICA_ESTOQUE"))->legenda),
        paginasPorNome_[QStringLiteral("Estoque")]);
    cbVerificaEstoque2->valueChecked = QStringLiteral("1");
    cbVerificaEstoque2->valueUnchecked = QStringLiteral("0");
    cbVerificaEstoque2->setDataField(ds, QStringLiteral("VERIFICA_ESTOQUE"));
    colunas.value(QStringLiteral("Estoque"))->addWidget(cbVerificaEstoque2);
    rgAprovacaoPedidoAgri =
        grupoDeModo("APROVACAO_PEDIDO_AGRI", QStringLiteral("Permitir Aprovar Pedidos"),
                    QStringLiteral("Não=0|1º Aprovação=1|2º Aprovação=2|3º Aprovação=3"), ds,
                    "APROVACAO_PEDIDO", paginasPorNome_[QStringLiteral("Vendas")]);
    // Position 0 puts this group above the page's other controls. It writes APROVACAO_PEDIDO, as
    // the ordinary group does, and EscolheAprovacaoPedido shows one of the two.
    colunas.value(QStringLiteral("Vendas"))->insertWidget(0, rgAprovacaoPedidoAgri);
    cbPagamentoOrcamento = new plat::CheckBox(QStringLiteral("cbPagamentoOrcamento"),
                                              QStringLiteral("Pagamento Orçamento"),
                                              paginasPorNome_[QStringLiteral("Outros")]);
    colunas.value(QStringLiteral("Outros"))->addWidget(cbPagamentoOrcamento);
    // The box isn't bound to a field, so the click itself puts the row in edit and enables the
    // save button. Without the edit state, ConfirmaAntesDaGravacao could not write the cleared
    // mode.
    cbPagamentoOrcamento->onClick = [this](QWidget&) {
        plat::DataSet& f = tela_.qryFuncionario;
        if (f.active() && !f.editing())
            f.edit();
        tela_.B_Grava->setEnabled(true);
        mostraModos();
    };
    // The stretch goes in last, after the extra boxes above, so that the controls stay together at
    // the top of each page.
    for (QVBoxLayout* c : colunas)
        c->addStretch();
}

// A closed query counts as unticked, and so does an empty one unless it is being edited. The value
// is trimmed, so "1 " still counts as ticked.
bool PermissoesFuncionario::marcada(const char* coluna) const {
    plat::DataSet& f = tela_.qryFuncionario;
    if (!f.active() || (f.isEmpty() && !f.editing()))
        return false;
    return f.fieldByName(QString::fromLatin1(coluna)).asString().trimmed() == QLatin1String("1");
}

// Outside editing this does nothing and raises nothing, which lets the rules run on a row that is
// just being shown.
void PermissoesFuncionario::poe(const char* coluna, const QString& valor) {
    plat::DataSet& f = tela_.qryFuncionario;
    if (f.editing())
        f.fieldByName(QString::fromLatin1(coluna)).setAsString(valor);
}

void PermissoesFuncionario::OcultaFolha() {
    paginasPorNome_[QStringLiteral("Folha Pagamento")]->setTabVisible(false);
}

void PermissoesFuncionario::AoEntrar() {
    paginas_->setActivePage(paginasPorNome_[QStringLiteral("Vendas")]);
    mostraModos();
}

// Each mode group is shown only while its box is ticked.
void PermissoesFuncionario::mostraModos() {
    modo(QStringLiteral("APROVACAO_MODO"))->setVisible(marcada("APROVACAO_PAGAMENTO"));
    modo(QStringLiteral("LIBERACAO_MODO"))->setVisible(marcada("LIBERAR_BLOQUEIOS"));
    modo(QStringLiteral("APROVACAO_ORCAMENTO"))->setVisible(cbPagamentoOrcamento->checked());
    const bool comissao = marcada("PERMITE_VISUALIZAR_COMISSAO");
    modo(QStringLiteral("MODO_ALTERACAO_COMISSAO"))->setVisible(comissao);
    // Without the right to see commissions, the hidden mode is set to "2" on a row being edited,
    // so no earlier choice stays behind unseen.
    if (!comissao)
        poe("MODO_ALTERACAO_COMISSAO", QStringLiteral("2"));
}

// Goes once through the rights in table order. A governing box takes its own state from the same
// pass, so it must come before the boxes that depend on it.
void PermissoesFuncionario::AplicaRegras() {
    for (const DireitoFuncionario& d : DireitosFuncionario()) {
        plat::DBCheckBox* c = caixa(QString::fromLatin1(d.coluna));
        if (!c || !d.governa)
            continue;
        const bool ligado = marcada(d.governa);
        if (d.dependencia == D::VisivelSeMarcado) {
            // This hides the whole parent, not just the box, so such a right belongs in a group;
            // without one, all the page's scrolled content would vanish.
            c->parentWidget()->setVisible(ligado);
            continue;
        }
        if (!ligado) {
            c->setEnabled(false);
            if (d.dependencia == D::ZeraAoDesmarcar)
                poe(d.coluna, QString::fromLatin1(d.desmarcado));
        } else {
            // A ticked governor is not enough, it must be enabled too. If A is off, B under A is
            // disabled, and C under B stays disabled even while B is ticked.
            c->setEnabled(caixa(QString::fromLatin1(d.governa))->isEnabled());
        }
    }
    mostraModos();
}

void PermissoesFuncionario::clicou(const QString& coluna) {
    for (const DireitoFuncionario& d : DireitosFuncionario()) {
        if (!d.governa || coluna != QLatin1String(d.governa))
            continue;
        const bool ligado = marcada(d.governa);
        // LimpaACadaClique clears the dependent right on ticking as well as unticking; the other
        // two clear it on unticking alone. Only rights directly governed by the clicked column are
        // cleared here.
        if (d.dependencia == D::LimpaACadaClique ||
            (!ligado &&
             (d.dependencia == D::LimpaAoDesmarcar || d.dependencia == D::ZeraAoDesmarcar)))
            poe(d.coluna, QString::fromLatin1(d.desmarcado));
    }
    // Ticking a box with its mode at none proposes the first mode.
    if (coluna == QLatin1String("APROVACAO_PAGAMENTO") && marcada("APROVACAO_PAGAMENTO") &&
        tela_.qryFuncionario.fieldByName(QStringLiteral("APROVACAO_MODO")).asString() !=
            QLatin1String("A"))
        poe("APROVACAO_MODO", QStringLiteral("V"));
    // An empty mode or "N" becomes "C"; any other mode already stored is kept.
    if (coluna == QLatin1String("LIBERAR_BLOQUEIOS") && marcada("LIBERAR_BLOQUEIOS")) {
        const QString m =
            tela_.qryFuncionario.fieldByName(QStringLiteral("LIBERACAO_MODO")).asString().trimmed();
        if (m.isEmpty() || m == QLatin1String("N"))
            poe("LIBERACAO_MODO", QStringLiteral("C"));
    }
    AplicaRegras();
}

void PermissoesFuncionario::AposLeitura() {
    plat::DataSet& f = tela_.qryFuncionario;
    const QString m =
        f.isEmpty() ? QString()
                    : f.fieldByName(QStringLiteral("APROVACAO_ORCAMENTO")).asString().trimmed();
    // The tick comes from the stored mode: empty or "N" means off, anything else on. It must be
    // set before AplicaRegras, since mostraModos reads it to show the mode group.
    cbPagamentoOrcamento->setChecked(!m.isEmpty() && m != QLatin1String("N"));
    AplicaRegras();
}

// With no current company the ordinary group is shown. The two groups share a column, so their
// visibility is switched together.
void PermissoesFuncionario::EscolheAprovacaoPedido() {
    const plat::Value empresa = frame::CurrentCompany();
    const bool agri =
        !empresa.isNull() && frame::RamoAtividadeEmpresa(empresa.toInt()) == QLatin1String("AGRI");
    rgAprovacaoPedidoAgri->setVisible(agri);
    modo(QStringLiteral("APROVACAO_PEDIDO"))->setVisible(!agri);
}

void PermissoesFuncionario::AtualizaTituloRomaneioIntegrado() {
    QString legenda = QString::fromUtf8(kRomaneio);
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT COALESCE(LAYOUT_EXPORTACAO_DADOS, 0) FROM TALDA_VEN.PARAMETROS\n"
                       " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    q.open();
    // With no parameter row, a null layout (read as 0) or a value outside 1 to 3, the caption
    // keeps its base text.
    if (!q.isEmpty()) {
        switch (q.field(0).asInteger()) {
            case 1:
                legenda += QStringLiteral(" no Roteirizador");
                break;
            case 2:
                legenda += QStringLiteral(" no Roteirizador Visilog");
                break;
            case 3:
                legenda += QStringLiteral(" no Pathfind");
                break;
            default:
                break;
        }
    }
    caixa(QStringLiteral("PERMITE_ALTERAR_ROM_INTEGRADO"))->setText(legenda);
}

// Must run while the row is still being edited, before it is posted, or poe writes nothing. The
// "N" stored here is what AposLeitura later reads as unticked; with the box ticked, the chosen
// mode stays as it is.
void PermissoesFuncionario::ConfirmaAntesDaGravacao() {
    if (!cbPagamentoOrcamento->checked())
        poe("APROVACAO_ORCAMENTO", QStringLiteral("N"));
}

}  // namespace roles
