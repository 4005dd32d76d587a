/*
 * Runs the goods-return wizard: a stack of pages the user walks through, taking a path that
 * depends on the return kind chosen in the console. FormShow picks the first page, AvancarClick
 * and VoltarClick move between pages, and buttons on the pages start the individual steps. Kind,
 * extent and transaction flag live in the console's global instance, so a console must be running
 * before the wizard is shown. The wizard ends through conclui or CancelarClick, which leave the
 * outcome in the console's transacao and in the modal result.
 */
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "ui/Dialogs.h"

namespace returns {

// Cleared by FormDestroy, and only by the instance it points to.
TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

// The captions also carry state: AvancarClick compares a button's text with kConcluir on pages 0,
// 1 and 11 to decide whether the click ends the wizard. Changing a caption elsewhere therefore
// changes the flow.
const QString kAvancar = QStringLiteral("&Avançar >");
const QString kConcluir = QStringLiteral("&Concluir");

// The pages whose bottom button concludes, as the pages are drawn.
bool concluiNaPagina(int p) {
    // This sets only the initial captions. Page 1 is recaptioned whenever AvancarClick enters it,
    // while 3, 5, 7 and 9 reach that switch's default branch and conclude whatever their text
    // says.
    return p == 1 || p == 3 || p == 5 || p == 7 || p == 9;
}

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget* owner)
    : plat::Form(owner) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setCaption(QStringLiteral("Assistente - Devolução Mercadoria"));
    // With CustomizeWindowHint, Qt shows only the title-bar parts listed. The close button is not
    // among them, which leaves the wizard's own buttons as the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
    criaPaginas();
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() = default;

// Every access to the shared return state passes through here, so a wizard without a running
// console raises an error instead of dereferencing null.
TF_DevolucaoMercadoria& TF_DevolucaoMercadoriaAssistente::console() const {
    if (!F_DevolucaoMercadoria)
        throw plat::Error(QStringLiteral("Nenhuma devolução em andamento."));
    return *F_DevolucaoMercadoria;
}

// Gives the page a vertical layout that starts with its prompt; criaPaginas later appends buttons
// and rows through that same layout. Pages must be created in ascending order, because
// insertWidget appends when the index is past the end, and the navigation relies on stack index
// and page number being equal.
plat::Panel* TF_DevolucaoMercadoriaAssistente::pagina(int indice, const QString& prompt) {
    auto* p = new plat::Panel(QStringLiteral("TabSheet%1").arg(indice), Notebook);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new plat::Label(QStringLiteral("Label_Pagina%1").arg(indice), prompt, p));
    Notebook->insertWidget(indice, p);
    return p;
}

void TF_DevolucaoMercadoriaAssistente::criaPaginas() {
    auto* layout = new QVBoxLayout(this);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    layout->addWidget(Notebook);
    const char* const prompts[kPaginas] = {
        "Clique no Botão Atualiza Pedido Devolvido para atualizar",
        "Clique no Botão Instrução para realizar o a Concessão de",
        "Clique no Botão Instrução para realizar o a Devolução",
        "Clique no Botão Baixa Título para efetuar a Baixa do(s)",
        "Clique no Botão Gerar Pedido para Gerar um Novo Pedido",
        "Clique no Botão Instrução para realizar a Instrução desejada.",
        "Informe o motivo da Devolução:",
        "Clique no botão abaixo para lançar o Título a Receber:",
        "Se desejar tranportar os Produtos Expedidos do Pedido",
        "Clique no Botão Instrução para realizar a Concessão de",
        "Informe o Pedido de Venda para Abatimento:",
        "",
    };
    std::array<plat::Panel*, kPaginas> p{};
    for (int i = 0; i < kPaginas; ++i)
        p[size_t(i)] = pagina(i, QString::fromUtf8(prompts[i]));
    // The name is plain ASCII, but the legend may hold accented letters and so is decoded as
    // UTF-8. The button lands below whatever the page's layout already holds.
    auto botao = [](plat::Panel* pai, const char* nome, const char* legenda) {
        auto* b = new plat::Button(QString::fromLatin1(nome), QString::fromUtf8(legenda), pai);
        pai->layout()->addWidget(b);
        return b;
    };
    B_AtualizaPedido = botao(p[0], "B_AtualizaPedido", "&Atualiza Pedido Devolvido");
    B_Instrucao1 = botao(p[1], "B_Instrucao1", "&Instrução");
    B_Instrucao2 = botao(p[2], "B_Instrucao2", "&Instrução");
    B_BaixaTitulo = botao(p[3], "B_BaixaTitulo", "&Baixa Título");
    B_GerarPedido = botao(p[4], "B_GerarPedido", "&Gerar Pedido");
    B_Instrucao5 = botao(p[5], "B_Instrucao5", "&Instrução");
    B_TituloReceber = botao(p[7], "B_TituloReceber", "&Título a Receber");
    B_Exporta = botao(p[8], "B_Exporta", "Exportação dos Produtos Expedidos");
    B_ExportaManual = botao(p[8], "B_ExportaManual", "Exportação dos Produtos - Manual");
    B_Instrucao9 = botao(p[9], "B_Instrucao9", "&Instrução");
    B_TituloPagar9 = botao(p[9], "B_TituloPagar9", "&Título Pagar");

    auto* motivo = new QHBoxLayout;
    // layout() returns a plain QLayout, which has addItem but no addLayout. The row's widgets
    // therefore name the page as their parent themselves.
    p[6]->layout()->addItem(motivo);
    motivo->addWidget(
        new plat::Label(QStringLiteral("Label_Motivo"), QStringLiteral("Motivo"), p[6]));
    Edit_Motivo = new plat::Edit(QStringLiteral("Edit_Motivo"), p[6]);
    B_PesquisaMotivo =
        new plat::SpeedButton(QStringLiteral("B_PesquisaMotivo"), QStringLiteral("..."), p[6]);
    Lb_Motivo = new plat::Label(QStringLiteral("Lb_Motivo"), QString(), p[6]);
    B_CadastroMotivo =
        new plat::SpeedButton(QStringLiteral("B_CadastroMotivo"), QStringLiteral("Cadastro"), p[6]);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Motivo, B_PesquisaMotivo, Lb_Motivo,
                                                      B_CadastroMotivo})
        motivo->addWidget(w);
    auto* abatimento = new QHBoxLayout;
    p[10]->layout()->addItem(abatimento);
    abatimento->addWidget(
        new plat::Label(QStringLiteral("Label_Pedido"), QStringLiteral("Pedido"), p[10]));
    Edit_PedidoAbatimento = new plat::Edit(QStringLiteral("Edit_PedidoAbatimento"), p[10]);
    // The box refuses typing, so the order is chosen through the look-up button beside it or with
    // F3.
    Edit_PedidoAbatimento->setReadOnly(true);
    B_PesquisaPedido =
        new plat::SpeedButton(QStringLiteral("B_PesquisaPedido"), QStringLiteral("..."), p[10]);
    abatimento->addWidget(Edit_PedidoAbatimento);
    abatimento->addWidget(B_PesquisaPedido);
    RG_Fechamento = new plat::RadioGroup(QStringLiteral("RG_Fechamento"), QString(), p[11]);
    RG_Fechamento->setItems({QStringLiteral("Instrução"), QStringLiteral("Título a Pagar")});
    // Index 0, "Instrução", is preselected, so AvancarClick finds a valid choice on page 11 even
    // if the user touches nothing.
    RG_Fechamento->setItemIndex(0);
    p[11]->layout()->addWidget(RG_Fechamento);

    // The footers are built last so that they sit under each page's own content. The handlers
    // capture i by value; a reference would dangle once the loop ends.
    for (int i = 0; i < kPaginas; ++i) {
        auto* rodape = new QHBoxLayout;
        p[size_t(i)]->layout()->addItem(rodape);
        const size_t k = size_t(i);
        B_Cancelar[k] = new plat::Button(QStringLiteral("B_Cancelar%1").arg(i),
                                         QStringLiteral("&Cancelar"), p[k]);
        B_Voltar[k] = new plat::Button(QStringLiteral("B_Voltar%1").arg(i),
                                       QStringLiteral("< &Voltar"), p[k]);
        B_Avancar[k] = new plat::Button(QStringLiteral("B_Avancar%1").arg(i),
                                        concluiNaPagina(i) ? kConcluir
                                        : i == 6           ? QStringLiteral("&Avançar>")
                                                           : kAvancar,
                                        p[k]);
        for (QWidget* w : std::initializer_list<QWidget*>{B_Cancelar[k], B_Voltar[k], B_Avancar[k]})
            rodape->addWidget(w);
        B_Cancelar[k]->onClick = [this, i](QWidget&) { CancelarClick(i); };
        B_Voltar[k]->onClick = [this, i](QWidget&) { VoltarClick(i); };
        B_Avancar[k]->onClick = [this, i](QWidget&) { AvancarClick(i); };
    }
    // Page 6 opens the wizard for the kinds that visit it, so there is nothing to go back to.
    B_Voltar[6]->setVisible(false);

    Edit_Motivo->onExit = [this](QWidget&) { Edit_MotivoExit(); };
    Edit_PedidoAbatimento->onExit = [this](QWidget&) { Edit_PedidoAbatimentoExit(); };
    B_AtualizaPedido->onClick = [this](QWidget&) { AtualizaPedidoClick(); };
    B_PesquisaMotivo->onClick = [this](QWidget&) { B_PesquisaMotivoClick(); };
    B_PesquisaPedido->onClick = [this](QWidget&) { B_PesquisaPedidoClick(); };
    for (auto [caixa, b] :
         {std::pair<plat::Edit*, plat::SpeedButton*>{Edit_Motivo, B_PesquisaMotivo},
          {Edit_PedidoAbatimento, B_PesquisaPedido}})
        caixa->onKeyDown = [b](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                b->click();
        };
    // These three pages share one instruction handler, while page 2, used for an integral return
    // of kind 0, has its own.
    for (plat::Button* b : {B_Instrucao1, B_Instrucao5, B_Instrucao9})
        b->onClick = [this](QWidget&) { InstrucaoClick(); };
    B_Instrucao2->onClick = [this](QWidget&) { InstrucaoIntegralClick(); };
    B_BaixaTitulo->onClick = [this](QWidget&) { BaixaTituloClick(); };
    B_TituloReceber->onClick = [this](QWidget&) { TituloReceberClick(); };
    B_TituloPagar9->onClick = [this](QWidget&) { TituloPagarClick(9); };
    B_GerarPedido->onClick = [this](QWidget&) { GerarPedidoClick(); };
    B_Exporta->onClick = [this](QWidget&) { ExportaClick(); };
    B_ExportaManual->onClick = [this](QWidget&) { ExportaManualClick(); };
    B_CadastroMotivo->onClick = [this](QWidget&) { CadastroMotivoClick(); };
}

// Kind 2 starts on page 5, whose button concludes, so its whole wizard is that one page. The other
// kinds start on page 6 with the advance button locked until Edit_MotivoExit accepts a reason
// code. The console must have its kind set before this runs.
void TF_DevolucaoMercadoriaAssistente::FormShow() {
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    if (console().tipo() == 2) {
        vaiPara(5);
        B_Voltar[5]->setEnabled(false);
        B_Avancar[5]->setEnabled(false);
    } else {
        vaiPara(6);
        B_Avancar[6]->setEnabled(false);
    }
    B_Voltar[0]->setEnabled(false);
    console().utiliza_transacao = 1;
}

void TF_DevolucaoMercadoriaAssistente::FormDestroy() {
    // The test keeps a wizard that is being destroyed from clearing the pointer when it already
    // refers to another instance.
    if (F_DevolucaoMercadoriaAssistente == this)
        F_DevolucaoMercadoriaAssistente = nullptr;
}

// Switches the page and nothing else. Callers set the button states afterwards; VoltarClick sets
// none, so a page returned to keeps the states it was left with.
void TF_DevolucaoMercadoriaAssistente::vaiPara(int indice) {
    Notebook->setCurrentIndex(indice);
}

void TF_DevolucaoMercadoriaAssistente::conclui() {
    // The flag goes to the console because the transaction belongs to the execution there, not to
    // the wizard.
    console().transacao = true;
    setModalResult(plat::mrOk);
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(int p) {
    // Page 6 comes before the processing pages, so cancelling there asks nothing. Elsewhere any
    // answer but Yes keeps the wizard open with its state unchanged.
    if (p != 6 &&
        plat::messageDlg(QStringLiteral("Todo processo já realizado será desfeito! Deseja "
                                        "Continuar o Cancelamento? "),
                         plat::MsgType::Warning, plat::Btn::YesNo) != plat::mrYes)
        return;
    // The work rows go with the transaction the execution rolls back; the
    // console empties and re-reads its list afterwards.
    console().transacao = false;
    setModalResult(plat::mrCancel);
}

void TF_DevolucaoMercadoriaAssistente::Edit_MotivoExit() {
    // toLongLong yields 0 for empty or non-numeric text, so "", "abc" and "0" are all treated as a
    // missing reason.
    const qint64 codigo = Edit_Motivo->text().trimmed().toLongLong();
    if (codigo == 0) {
        plat::showMessage(QStringLiteral("É necessário informar o motivo da Devolução! "));
        Edit_Motivo->setFocus();
        return;
    }
    const plat::Value nome = frame::LookupValue(
        QStringLiteral("TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QString(), plat::Value(codigo));
    Lb_Motivo->setCaption(nome.isNull() ? QString() : nome.toString());
    B_Avancar[6]->setEnabled(true);
}

// Chooses the next page from the current page p and the return kind. Kind 0 partial goes 6, 0, 1;
// kind 0 integral goes 6, 0, 2, 3; kind 1 goes 6, 0, 4, 8, 11; kind 8 goes 6, 10, 0, 5. Most
// target pages are entered with their advance button disabled, so that the page's step comes
// before moving on.
void TF_DevolucaoMercadoriaAssistente::AvancarClick(int p) {
    const TF_DevolucaoMercadoria& c = console();
    const int tipo = c.tipo();
    switch (p) {
        case 6:
            if (tipo == 8) {
                vaiPara(10);
                B_Avancar[10]->setEnabled(false);
                B_Voltar[10]->setEnabled(true);
                B_Cancelar[10]->setEnabled(true);
            } else if (tipo != 2 && tipo != 5) {
                vaiPara(0);
                B_Voltar[0]->setEnabled(true);
                B_Avancar[0]->setEnabled(false);
            }
            break;
        case 10:
            vaiPara(0);
            B_Voltar[0]->setEnabled(true);
            B_Avancar[0]->setEnabled(false);
            break;
        case 0:
            // The integral case must be tested first, since the next branch accepts kind 0 of
            // either extent.
            if (tipo == 0 && c.integral()) {
                vaiPara(2);
                B_Voltar[2]->setEnabled(true);
                B_Avancar[2]->setEnabled(false);
            } else if (tipo == 0 || tipo == 3) {
                vaiPara(1);
                B_Voltar[1]->setEnabled(true);
                B_Avancar[1]->setText(kConcluir);
                B_Avancar[1]->setEnabled(false);
            } else if (tipo == 1) {
                vaiPara(4);
                B_Voltar[4]->setEnabled(true);
                B_Avancar[4]->setEnabled(false);
            } else if (tipo == 6) {
                vaiPara(9);
                B_Instrucao9->setEnabled(true);
                B_TituloPagar9->setEnabled(true);
                B_Avancar[9]->setEnabled(false);
            } else if (tipo == 4) {
                // Category "B" ends the return here; the others of kind 4 continue through page 1
                // to page 7.
                if (operacaoCategoria() == QLatin1String("B")) {
                    conclui();
                    return;
                }
                vaiPara(1);
                // Page 1 is drawn with the concluding caption. Without this reset the next click
                // would end the wizard and skip page 7.
                B_Avancar[1]->setText(kAvancar);
                B_Avancar[1]->setEnabled(false);
            } else if (tipo == 7) {
                // Kind 7 stays on page 0 and uses the button twice: the first click opens the
                // payable title, and once gerou_titulo is nonzero the caption turns to kConcluir,
                // so the next click concludes. With no title the caption stays different and a
                // further click tries again.
                if (B_Avancar[0]->text() == kConcluir) {
                    conclui();
                    return;
                }
                entraTituloPagar();
                const bool titulo = gerou_titulo != 0;
                B_Avancar[0]->setText(titulo ? kConcluir : QStringLiteral("&Avançar"));
                B_Avancar[0]->setEnabled(true);
                // Once a title exists, going back, cancelling and updating the order again are all
                // blocked, leaving only the conclusion.
                for (QWidget* w :
                     std::initializer_list<QWidget*>{B_Voltar[0], B_Cancelar[0], B_AtualizaPedido})
                    w->setEnabled(!titulo);
            } else if (tipo == 8) {
                vaiPara(5);
                B_Voltar[5]->setEnabled(true);
                B_Avancar[5]->setEnabled(false);
            }
            break;
        case 1:
            if (B_Avancar[1]->text() == kConcluir) {
                conclui();
                return;
            }
            vaiPara(7);
            B_Avancar[7]->setEnabled(false);
            break;
        case 2:
            vaiPara(3);
            B_Avancar[3]->setEnabled(false);
            break;
        case 4:
            vaiPara(8);
            // Evaluated at each entry, so the manual export follows the current configuration
            // value. The advance button is left alone because exporting is optional.
            B_ExportaManual->setVisible(
                frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString() ==
                QLatin1String("METODO_E"));
            break;
        case 8:
            if (tipo == 1)
                vaiPara(11);
            else if (tipo == 0 && c.integral())
                vaiPara(2);
            else if (tipo == 7)
                vaiPara(1);
            break;
        case 11:
            if (B_Avancar[11]->text() == kConcluir) {
                conclui();
                return;
            }
            // "Instrução" leads to page 1 as the final page. The other choice stays on page 11 and
            // repeats the two-click pattern of kind 7, except that Cancel remains enabled after a
            // title is generated.
            if (RG_Fechamento->itemIndex() == 0) {
                vaiPara(1);
                B_Voltar[1]->setEnabled(true);
                B_Avancar[1]->setText(kConcluir);
                B_Avancar[1]->setEnabled(false);
            } else {
                entraTituloPagar();
                const bool titulo = gerou_titulo != 0;
                B_Avancar[11]->setText(titulo ? kConcluir : QStringLiteral("&Avançar"));
                B_Avancar[11]->setEnabled(true);
                B_Voltar[11]->setEnabled(!titulo);
                B_Cancelar[11]->setEnabled(true);
            }
            break;
        default:  // pages 3, 5, 7 and 9 conclude
            conclui();
            break;
    }
}

void TF_DevolucaoMercadoriaAssistente::VoltarClick(int p) {
    const TF_DevolucaoMercadoria& c = console();
    const int tipo = c.tipo();
    // Previous page by current page; -1 marks pages whose way back depends on the kind, and page
    // 6, which has none. For kind 1, going back from page 1 gives 11, then 8, 4, 0 and 6. A new
    // page needs an entry here as well as a case in AvancarClick.
    static const int anterior[kPaginas] = {6, -1, -1, 2, 0, -1, -1, 1, 4, -1, 6, 8};
    if (p == 1 || p == 5 || p == 9)
        vaiPara(tipo == 1 ? 11 : 0);
    else if (p == 2)
        vaiPara(tipo == 1 ? 4 : 0);
    else if (anterior[p] >= 0)
        vaiPara(anterior[p]);
}

}  // namespace returns
