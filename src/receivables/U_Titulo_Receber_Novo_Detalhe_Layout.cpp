/*
 * Builds the controls of the title detail in code, area by area, and ties them to data as they are
 * created. The title's fields go through the data source of the list form, reached through lista_,
 * while the origin document and the boleto grid use sources of the detail itself; these must exist
 * before the building methods run. Many controls are stored in members so that other methods can
 * reach them. Grid positions come from running row counters, so the order of the statements is
 * part of the layout.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"

// The detail's widgets: the tool bar, the header, the "Documento" tab and the
// tab pages the other units fill.

namespace receivables {

// B_Novo is passed to both calls as the reference button, so the tool bar must already hold it.
// The ampersand in the first caption makes E its keyboard mnemonic.
void TF_Titulo_Receber_Novo_Detalhe::criaBarra() {
    b_parcela =
        ToolBar1->insertButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                               QStringLiteral("Gera as parcelas do Título"), B_Novo);
    B_EnviarAprovacao = ToolBar1->insertButton(
        QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"),
        QStringLiteral("Enviar Título para Aprovação"), B_Novo);
}

// The grid has eight columns in two groups of four: caption, editor, search button and description
// at 0 to 3 and again at 4 to 7. The item lambda places a field at the current linha and coluna
// and then moves them on, so reordering the calls moves the fields on screen.
void TF_Titulo_Receber_Novo_Detalhe::criaCabecalho(QWidget* parent) {
    plat::DataSource* ds = lista_->DS_Titulo_Receber.get();
    auto* grade = new QGridLayout(parent);
    int linha = 0;
    int coluna = 0;
    // One editor with its caption, look-up button and description; two per line.
    auto item = [&](const QString& titulo, plat::DBEdit*& edit, const char* nomeEdit,
                    const char* campo, plat::SpeedButton** botao, const char* nomeBotao,
                    const char* descricao, plat::Label** rotulo = nullptr) {
        auto* l = new plat::Label(QStringLiteral("Label_") + QString::fromLatin1(nomeEdit), titulo,
                                  parent);
        if (rotulo)
            *rotulo = l;
        edit = new plat::DBEdit(QString::fromLatin1(nomeEdit), parent);
        edit->setDataField(ds, QString::fromLatin1(campo));
        edit->setMaximumWidth(110);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(edit, linha, coluna + 1);
        // With no button the third column of the group stays empty, and nomeBotao is not read, so
        // it may be null as well.
        if (botao) {
            *botao = detalhe_interno::botaoPesquisa(nomeBotao, parent);
            grade->addWidget(*botao, linha, coluna + 2);
        }
        plat::DBText* t = nullptr;
        if (descricao) {
            t = new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(descricao),
                                 parent);
            t->setDataField(ds, QString::fromLatin1(descricao));
            grade->addWidget(t, linha, coluna + 3);
        }
        // Goes from 0 to 4 on the same row, then back to 0 on the next. Local lands at row 0
        // column 0, Empresa at row 0 column 4 and Espécie at row 1 column 0.
        coluna = coluna == 0 ? 4 : 0;
        if (coluna == 0)
            ++linha;
        return t;
    };
    item(QStringLiteral("Local"), DBEdit11, "DBEdit11", "CODIGO_EMPRESA_LOCAL", &b_Local, "b_Local",
         "RAZAO_SOCIAL_EMPRESA_ORIGEM");
    item(QStringLiteral("Empresa"), DBEdit30, "DBEdit30", "CODIGO_EMPRESA", &b_empresa, "b_empresa",
         "RAZAO_SOCIAL_EMPRESA");
    item(QStringLiteral("Espécie"), DBEdit12, "DBEdit12", "CODIGO_ESPECIE", &B_Especie, "B_Especie",
         "DESCRICAO_ESPECIE_TITULO");
    item(QStringLiteral("Número"), DBEdit1, "DBEdit1", "NUMERO_TITULO", nullptr, nullptr, nullptr);
    {
        auto* l = new plat::Label(QStringLiteral("Label_Chave"), QStringLiteral("Chave"), parent);
        auto* t = new plat::DBText(QStringLiteral("DBText_CHAVE"), parent);
        t->setDataField(ds, QStringLiteral("CHAVE"));
        // Número was the second field of its row, so linha has already moved on and its row is
        // linha - 1. The key takes columns 6 and 7, which Número leaves free by having neither
        // button nor description.
        grade->addWidget(l, linha - 1, 6);
        grade->addWidget(t, linha - 1, 7);
    }
    item(QStringLiteral("Cliente"), DBEdit2, "DBEdit2", "CODIGO_CLIENTE", &b_cliente, "b_cliente",
         "RAZAO_SOCIAL_CLIENTE");
    // Label32 starts empty and fills the second half of the Cliente row. It does not go through
    // item, so the counters are moved by hand below; without that Cedente would be laid over it.
    Label32 = new plat::Label(QStringLiteral("Label32"), QString(), parent);
    grade->addWidget(Label32, linha, 4, 1, 4);
    ++linha;
    coluna = 0;
    item(QStringLiteral("Cedente"), edtCedente, "edtCedente", "CODIGO_CEDENTE", &btnCedente,
         "btnCedente", "RAZAO_SOCIAL_CEDENTE");
    item(QStringLiteral("Emitente"), DBEdit14, "DBEdit14", "CODIGO_CLIENTE_EMITENTE", &b_emitente,
         "b_emitente", "EMITENTE");
    item(QStringLiteral("Agente"), DBEdit16, "DBEdit16", "CODIGO_REPRESENTANTE", &b_representante,
         "b_representante", "RAZAO_SOCIAL_REPRESENTANTE");
    item(QStringLiteral("Empenho"), DBEdit3, "DBEdit3", "CODIGO_EMPENHO", &b_empenho, "b_empenho",
         "DESCRICAO_EMPENHO", &LabelEmpenho);
    DBTextObjetoCusto =
        item(QStringLiteral("Objeto Custo"), DBEdit15, "DBEdit15", "CODIGO_OBJETO_CUSTO",
             &b_objeto_custo, "b_objeto_custo", "DESCRICAO_OBJETO_CUSTO", &LabelObjetoCusto);
    // Caption, editor, button and description have to be shown and hidden together. Their grid
    // positions stay reserved, so Espécie Cobrança keeps the right half of the row even while they
    // are hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelObjetoCusto, DBEdit15, b_objeto_custo,
                                                      DBTextObjetoCusto}) {
        w->setVisible(false);  // shown when the company asks for cost objects
    }
    item(QStringLiteral("Espécie Cobrança"), DBEdit8, "DBEdit8", "ID_ESPECIE_COBRANCA",
         &b_Especie_Cobranca, "b_Especie_Cobranca", "DESCRICAO_ESPECIE_COBRANCA");
    item(QStringLiteral("Banco"), DBEdit27, "DBEdit27", "CODIGO_BANCO", &b_banco, "b_banco",
         "NOME_BANCO");
    DBTextContaCorrente =
        item(QStringLiteral("Conta Corrente"), DBEdit17, "DBEdit17", "NUMERO_CONTA",
             &b_conta_corrente, "b_conta_corrente", "NOME_CONTA_CORRENTE", &LabelConta);
    // Closes a half-filled row. With the present fields the last one sits at column 4, so coluna
    // is already 0 and linha already points to a fresh row; one more field above would make this
    // step count.
    if (coluna != 0) {
        ++linha;
        coluna = 0;
    }

    DBRadioGroup1 =
        new plat::DBRadioGroup(QStringLiteral("DBRadioGroup1"), QStringLiteral("Origem"), parent);
    grade->addWidget(DBRadioGroup1, linha, 0, 1, 6);
    // A small container lets the caption and the number share two grid columns. Both are hidden at
    // first, while the container itself stays in the grid.
    auto* documento = new QWidget(parent);
    auto* documentoLayout = new QHBoxLayout(documento);
    documentoLayout->setContentsMargins(0, 0, 0, 0);
    LabelDocumento = new plat::Label(QStringLiteral("LabelDocumento"),
                                     QStringLiteral("Documento Origem"), documento);
    DBTextDocumento = new plat::DBText(QStringLiteral("DBTextDocumento"), documento);
    DBTextDocumento->setDataField(DS_Documento.get(), QStringLiteral("NUMERO_DOCUMENTO"));
    documentoLayout->addWidget(LabelDocumento);
    documentoLayout->addWidget(DBTextDocumento);
    LabelDocumento->setVisible(false);
    DBTextDocumento->setVisible(false);
    grade->addWidget(documento, linha, 6, 1, 2);
    ++linha;

    auto* usuarios =
        new plat::GroupBox(QStringLiteral("gbUsuarios"), QStringLiteral("Usuários"), parent);
    auto* usuariosLayout = new QGridLayout(usuarios);
    usuariosLayout->addWidget(new QLabel(QStringLiteral("Criação"), usuarios), 0, 0);
    Label36 = new plat::Label(QStringLiteral("Label36"), QStringLiteral("Aprovação"), usuarios);
    usuariosLayout->addWidget(Label36, 1, 0);
    int u = 0;
    // The order of the names fits the two captions: u runs from 0 to 3 and gives row u / 2 and
    // column 1 + u % 2, so USUARIO_APROVA, at 2, lands at row 1 column 1 beside Aprovação, and its
    // date at column 2.
    for (const char* campo : {"USUARIO_CRIACAO", "DATA_CRIACAO", "USUARIO_APROVA", "DATA_APROVA"}) {
        auto* t =
            new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(campo), usuarios);
        t->setDataField(ds, QString::fromLatin1(campo));
        usuariosLayout->addWidget(t, u / 2, 1 + u % 2);
        ++u;
    }
    grade->addWidget(usuarios, linha, 0, 1, 8);
}

// Fills the Documento page row by row. Of the small helpers, rotulo creates and places a caption,
// while data, edit and texto just create a bound control and leave the placing to the caller.
// linha is advanced by hand after each row, so a row put in between needs its own increment.
void TF_Titulo_Receber_Novo_Detalhe::criaDocumento() {
    plat::DataSource* ds = lista_->DS_Titulo_Receber.get();
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Documento"));
    auto* grade = new QGridLayout(TabSheet1);
    int linha = 0;
    auto rotulo = [&](const QString& texto, int l, int c) {
        auto* r = new QLabel(texto, TabSheet1);
        grade->addWidget(r, l, c);
        return r;
    };
    auto data = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBDateEdit(QString::fromLatin1(nome), TabSheet1);
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    auto edit = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), TabSheet1);
        e->setDataField(ds, QString::fromLatin1(campo));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), TabSheet1);
        t->setDataField(ds, QString::fromLatin1(campo));
        return t;
    };

    LabelEmissao =
        new plat::Label(QStringLiteral("LabelEmissao"), QStringLiteral("Emissão"), TabSheet1);
    grade->addWidget(LabelEmissao, linha, 0);
    DBDateEdit1 = data("DBDateEdit1", "DATA_EMISSAO");
    DBDateEdit1->setEnabled(false);
    grade->addWidget(DBDateEdit1, linha, 1);
    rotulo(QStringLiteral("Vencimento Original"), linha, 2);
    DBDateEdit2 = data("DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    grade->addWidget(DBDateEdit2, linha, 3);
    rotulo(QStringLiteral("Vencimento"), linha, 4);
    DBDateEdit3 = data("DBDateEdit3", "DATA_VENCIMENTO");
    grade->addWidget(DBDateEdit3, linha, 5);
    ++linha;

    rotulo(QStringLiteral("Moeda"), linha, 0);
    DBEdit13 = edit("DBEdit13", "CODIGO_INDICE");
    grade->addWidget(DBEdit13, linha, 1);
    b_indice = detalhe_interno::botaoPesquisa("b_indice", TabSheet1);
    grade->addWidget(b_indice, linha, 2);
    grade->addWidget(texto("DBText_DESCRICAO_INDICE", "DESCRICAO_INDICE"), linha, 3);
    LabelCotacaoDia = new plat::Label(QStringLiteral("LabelCotacaoDia"),
                                      QStringLiteral("Cotação Dia"), TabSheet1);
    grade->addWidget(LabelCotacaoDia, linha, 4);
    DBTextCotacaoDia = texto("DBTextCotacaoDia", "COTACAO_DIA");
    grade->addWidget(DBTextCotacaoDia, linha, 5);
    // Caption and quotation start hidden and belong together; changing one without the other would
    // leave a caption without its value or the reverse.
    LabelCotacaoDia->setVisible(false);
    DBTextCotacaoDia->setVisible(false);
    ++linha;

    rotulo(QStringLiteral("Valor"), linha, 0);
    // Created before the editor but placed after it: the grid column decides the position on
    // screen, so the currency sign stands in column 2, to the right of the value in column 1.
    DBTextMoeda1 = texto("DBTextMoeda1", "CIFRA_MOEDA_NACIONAL");
    grade->addWidget(DBTextMoeda1, linha, 2);
    DBEdit4 = edit("DBEdit4", "VALOR");
    grade->addWidget(DBEdit4, linha, 1);
    rotulo(QStringLiteral("Valor Atualizado"), linha, 3);
    DBTextMoeda2 = texto("DBTextMoeda2", "CIFRA_MOEDA_NACIONAL");
    grade->addWidget(DBTextMoeda2, linha, 4);
    grade->addWidget(texto("DBText_VALOR_ATUALIZADO", "VALOR_ATUALIZADO"), linha, 5);
    ++linha;

    rotulo(QStringLiteral("Multa"), linha, 0);
    DBEdit5 = edit("DBEdit5", "MULTA");
    grade->addWidget(DBEdit5, linha, 1);
    rotulo(QStringLiteral("Mora Diária"), linha, 2);
    DBEdit6 = edit("DBEdit6", "MORA_DIARIA");
    grade->addWidget(DBEdit6, linha, 3);
    rotulo(QStringLiteral("Cotação Emissão"), linha, 4);
    grade->addWidget(texto("DBText_COTACAO_EMISSAO", "COTACAO_EMISSAO"), linha, 5);
    ++linha;

    rotulo(QStringLiteral("Desconto"), linha, 0);
    DBEdit7 = edit("DBEdit7", "DESCONTO");
    grade->addWidget(DBEdit7, linha, 1);
    // Reads across as one phrase: the discount, then "% até" (percent until), then the last date
    // for it.
    rotulo(QStringLiteral("%  até"), linha, 2);
    DBDateEdit4 = data("DBDateEdit4", "DATA_DESCONTO");
    grade->addWidget(DBDateEdit4, linha, 3);
    rotulo(QStringLiteral("Despesas"), linha, 4);
    DBEdit9 = edit("DBEdit9", "DESPESAS");
    grade->addWidget(DBEdit9, linha, 5);
    ++linha;

    rotulo(QStringLiteral("Abatimento"), linha, 0);
    grade->addWidget(texto("DBText_ABATIMENTO", "ABATIMENTO"), linha, 1);
    rotulo(QStringLiteral("Nº Título Banco"), linha, 2);
    DBEdit10 = edit("DBEdit10", "NUMERO_TITULO_BANCO");
    DBEdit10->setEnabled(false);
    grade->addWidget(DBEdit10, linha, 3);
    rotulo(QStringLiteral("Nº Título Banco Correspondente"), linha, 4);
    grade->addWidget(
        texto("DBText_NOSSO_NUMERO_BCOCORRESPONDENTE", "NOSSO_NUMERO_BCOCORRESPONDENTE"), linha, 5);
    ++linha;

    rotulo(QStringLiteral("Nota Saída"), linha, 0);
    grade->addWidget(texto("DBText_NOTA_SAIDA", "NOTA_SAIDA"), linha, 1);
    rotulo(QStringLiteral("Espécie / Série"), linha, 2);
    grade->addWidget(texto("DBText_ESPECIE_NOTA", "ESPECIE_NOTA"), linha, 3);
    grade->addWidget(texto("DBText_SERIE_NOTA", "SERIE_NOTA"), linha, 4);
    rotulo(QStringLiteral("Baixa Perda"), linha, 5);
    // This row reaches column 6, one further than the other rows of fields, and the memo at the
    // end spans the same seven columns.
    grade->addWidget(texto("DBText_DATA_BAIXA_PERDA", "DATA_BAIXA_PERDA"), linha, 6);
    ++linha;

    pnlFechamentoCambio = new plat::Panel(QStringLiteral("pnlFechamentoCambio"), TabSheet1);
    auto* cambio = new QHBoxLayout(pnlFechamentoCambio);
    cambio->addWidget(new QLabel(QStringLiteral("Fechamento Câmbio"), pnlFechamentoCambio));
    // The two exchange controls are built without the helpers, which would make them children of
    // the page. As children of the panel they are shown and hidden with it.
    DBDateEdit5 = new plat::DBDateEdit(QStringLiteral("DBDateEdit5"), pnlFechamentoCambio);
    DBDateEdit5->setDataField(ds, QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    cambio->addWidget(DBDateEdit5);
    DBEdit18 = new plat::DBEdit(QStringLiteral("DBEdit18"), pnlFechamentoCambio);
    DBEdit18->setDataField(ds, QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    cambio->addWidget(DBEdit18);
    grade->addWidget(pnlFechamentoCambio, linha, 0, 1, 6);
    ++linha;

    rotulo(QStringLiteral("Observação"), linha, 0);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), TabSheet1);
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    DBMemo1->wantReturns = true;
    // At most 1024 characters, as the column of the original screen.
    QObject::connect(DBMemo1, &QPlainTextEdit::textChanged, DBMemo1, [m = DBMemo1] {
        // The cut below calls setPlainText, which fires textChanged again; that inner call sees
        // exactly 1024 characters and does nothing. size() counts UTF-16 units, so a character
        // outside the basic plane counts as two.
        if (m->toPlainText().size() > 1024) {
            QTextCursor c = m->textCursor();
            m->setPlainText(m->toPlainText().left(1024));
            c.movePosition(QTextCursor::End);
            m->setTextCursor(c);
        }
    });
    // The memo goes under its caption, hence linha + 1; being last, it needs no further increment.
    grade->addWidget(DBMemo1, linha + 1, 0, 1, 7);
}

// Adds its pages in the order of the calls, so PageControl1 must exist. TabBoleto, TabSerasa and
// TabSheet8 get a layout here, and code that adds to them must use that one, since a Qt widget
// takes a single layout. The other pages are given none by the lines of this method, so whatever
// fills them has to install its own.
void TF_Titulo_Receber_Novo_Detalhe::criaAbas() {
    TabSheet5 = PageControl1->addPage(QStringLiteral("TabSheet5"), QStringLiteral("Instruções"));
    TabBoleto = PageControl1->addPage(QStringLiteral("TabBoleto"), QStringLiteral("Boleto"));
    auto* boleto = new QVBoxLayout(TabBoleto);
    grdBoleto = new plat::DBGrid(QStringLiteral("grdBoleto"), TabBoleto);
    grdBoleto->setColumns(
        {plat::GridColumn(QStringLiteral("DESCRICAO_ORIGEM"), QStringLiteral("Origem")),
         plat::GridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Criação"), 120),
         plat::GridColumn(QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário")),
         plat::GridColumn(QStringLiteral("VALOR_BOLETO"), QStringLiteral("Valor Boleto")),
         plat::GridColumn(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa"), 300)});
    grdBoleto->setDataSource(DS_TituloReceberBoleto.get());
    grdBoleto->setReadOnly(true);
    boleto->addWidget(grdBoleto, 1);
    pnlBoletoBotao = new plat::Panel(QStringLiteral("pnlBoletoBotao"), TabBoleto);
    auto* botoes = new QHBoxLayout(pnlBoletoBotao);
    // Buttons line up left to right in the order of the calls, and the stretch added after them
    // keeps them at the left. They are children of the panel, so hiding it hides all five.
    auto botao = [&](const char* nome, const char* texto) {
        auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto),
                                        pnlBoletoBotao);
        botoes->addWidget(b);
        return b;
    };
    btnVisualizaBoleto = botao("btnVisualizaBoleto", "Visualiza");
    btnEnvia = botao("btnEnvia", "Envia");
    btnNovoBoleto = botao("btnNovoBoleto", "Atualizar");
    btnComplementar = botao("btnComplementar", "Complementar");
    btnSubstituirBoleto = botao("btnSubstituirBoleto", "Substituir");
    botoes->addStretch(1);
    boleto->addWidget(pnlBoletoBotao);

    TabSheet4 = PageControl1->addPage(QStringLiteral("TabSheet4"), QStringLiteral("Negociação"));
    TabSheet2 =
        PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Histórico Recebimento"));
    TabConversao =
        PageControl1->addPage(QStringLiteral("TabConversao"), QStringLiteral("Conversão"));
    TabSerasa = PageControl1->addPage(QStringLiteral("TabSerasa"), QStringLiteral("Serasa/PEFIN"));
    auto* serasa = new QHBoxLayout(TabSerasa);
    btnVisualizaBoletoSerasa = new plat::SpeedButton(QStringLiteral("btnVisualizaBoletoSerasa"),
                                                     QStringLiteral("Visualiza"), TabSerasa);
    serasa->addWidget(btnVisualizaBoletoSerasa);
    serasa->addStretch(1);
    TabSheet7 =
        PageControl1->addPage(QStringLiteral("TabSheet7"), QStringLiteral("Lucros e Perdas"));
    // Called right after TabSheet7 is created and before the remaining pages, so it can count on
    // that page but not on TabSheet3, TabSheet6, TabSheet8 or TabSheet9.
    criaLucroPerda();
    TabSheet3 = PageControl1->addPage(QStringLiteral("TabSheet3"), QStringLiteral("Observações"));
    TabSheet6 = PageControl1->addPage(QStringLiteral("TabSheet6"), QStringLiteral("Comentários"));
    TabSheet8 = PageControl1->addPage(QStringLiteral("TabSheet8"), QStringLiteral("Comissão"));
    auto* comissao = new QVBoxLayout(TabSheet8);
    // The panel starts empty; the stretch below it takes the spare height and holds it at the top
    // of the page.
    pnlTransferenciaComissao =
        new plat::Panel(QStringLiteral("pnlTransferenciaComissao"), TabSheet8);
    comissao->addWidget(pnlTransferenciaComissao);
    comissao->addStretch(1);
    TabSheet9 = PageControl1->addPage(QStringLiteral("TabSheet9"),
                                      QStringLiteral("Hist. Cancelamento Baixa"));
}

}  // namespace receivables
