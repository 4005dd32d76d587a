/*
 * Lays out payment receipts as bands of labels and memos and refills them for each receipt
 * printed. The constructor turns the data into receipts, writes one row per receipt into Q_Recibo
 * and builds the bands once. While building, fixed text goes straight into the items, and text
 * that varies is registered with a function that computes it. When DetailBand1 is about to print,
 * its handler finds the receipt through the current row and runs those functions. Layout D also
 * stretches the page around its list of payments.
 */
#include "payables/ReciboPagarRelatorio.h"

#include "db/Field.h"
#include "report/Page.h"

namespace payables {

using namespace plat::report;

namespace {

// Also the limit above which campo wraps. The header's default height of 14 equals it, so fields
// of default height stay on one line; change the two together.
constexpr double kLinha = 14;       // one line of 8-point text
constexpr double kLinhaLista = 12;  // one line of a list
// Sets both the height reserved for the list and the number of entries kept, so the two cannot
// drift apart.
constexpr int kLinhasFormas = 5;    // the payment forms a copy of F has room for

const QString kQuitacao = QStringLiteral(
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
    "mais tendo a receber. ");
// Used by layout F alone, for receipts whose titles are still open; it leaves out the full
// release.
const QString kQuitacaoParcial = QStringLiteral("Por ser verdade, firmo o presente recibo. ");

QFont fonte(int pontos, bool negrito) {
    QFont f(QStringLiteral("Arial"), pontos);
    f.setBold(negrito);
    return f;
}

// A list shorter than n comes back whole, so callers need not check its size.
QStringList primeiras(const QStringList& l, int n) {
    return l.mid(0, n);
}

}  // namespace

// The receipts hold pointers to titles inside dados_, so they are built from the member, not from
// the moved parameter, and dados_ must stay declared before recibos_ and unchanged afterwards. The
// body draws with layout_, empresa_ and logo_, which are all set by then.
RelatorioReciboPagar::RelatorioReciboPagar(LayoutRecibo layout, DadosRecibo dados,
                                           const std::optional<QDate>& data, const QDate& hoje,
                                           EmpresaRecibo empresa, const QImage& logo)
    : layout_(layout),
      dados_(std::move(dados)),
      recibos_(layout == LayoutRecibo::A ? RecibosPorTitulo(dados_, hoje)
                                         : RecibosPorFavorecido(dados_, layout, data, hoje)),
      empresa_(std::move(empresa)),
      logo_(logo) {
    title = QStringLiteral("Recibo");
    const double margem = mm(layout == LayoutRecibo::F ? 5.08 : 6.35);
    // Must be set before the usable page height is worked out below.
    margins = QMarginsF(margem, margem, margem, margem);
    Q_Recibo.setName(QStringLiteral("Q_Recibo"));
    Q_Recibo.addColumn(QStringLiteral("INDICE"), 10);
    Q_Recibo.clear();
    // The row carries just the position in recibos_. The print handler indexes the vector with it
    // unchecked, so the table and the vector must keep the same length and order.
    for (size_t i = 0; i < recibos_.size(); ++i) {
        Q_Recibo.append();
        Q_Recibo.fieldByName(QStringLiteral("INDICE")).setAsInteger(qint64(i));
        Q_Recibo.post();
    }
    dataSet = &Q_Recibo;
    // The table has no rows when there are no receipts, as for C and D without a payment day.
    printIfEmpty = false;

    const double pagina = pageSize().height() - margins.top() - margins.bottom() - 1;
    // Two halves add up to `pagina`, so both copies share one page; D gives its single copy the
    // full height.
    const double meia = layout == LayoutRecibo::D ? pagina : pagina / 2;
    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), meia);
    copia(*DetailBand1, QStringLiteral("1ª Via"));
    if (layout != LayoutRecibo::D) {
        SubReport1 = &DetailBand1->addChild(QStringLiteral("SubReport1"), meia);
        copia(*SubReport1, QStringLiteral("2ª Via"));
    }
    // One handler serves both copies, because the registered fields of DetailBand1 and SubReport1
    // sit in the same lists. The lambda holds `this`, so the report must outlive its bands'
    // printing.
    DetailBand1->beforePrint = [this, pagina](Band& b, bool&) {
        const auto i = size_t(Q_Recibo.fieldByName(QStringLiteral("INDICE")).asInteger());
        preenche(recibos_[i]);
        if (listaD_) {
            // The list takes what it needs; the closing part follows it and
            // the receipt still fills its page.
            const double cresce = std::max(0, int(listaD_->lines.size()) - 1) * kLinhaLista;
            // The layout was built with room for one line, so only further lines count as growth.
            // Four payments give a height of 48 and a growth of 36; an empty list keeps one line's
            // height and grows by 0.
            listaD_->setHeight(std::max<double>(1, listaD_->lines.size()) * kLinhaLista);
            // Tops are computed from the stored positions, not the current ones, so the growth of
            // one receipt does not carry over to the next.
            for (auto& [item, topo] : abaixoDaLista_)
                item->setTop(topo + cresce);
            // Recomputed for each receipt, so a short one after a long one returns to a single
            // page height.
            b.height = std::max(pagina, alturaD_ + cresce);
        }
    };
}

// Every registered item is overwritten on each call, so nothing of the previous receipt remains.
// Items made by rotulo are not registered and keep their text.
void RelatorioReciboPagar::preenche(const Recibo& r) {
    for (auto& [item, texto] : textos_)
        item->caption = texto(r);
    for (auto& [item, linhas] : listas_)
        item->lines = linhas(r);
}

// For text known while building. The width comes from the measured text, so callers can place a
// value right after rect().right(): text measuring 100 gets a width of 114. Sizes above 10 points
// get two lines of height.
Label& RelatorioReciboPagar::rotulo(Band& b, const QString& nome, double x, double y,
                                    const QString& texto, int pontos, bool negrito) {
    Label& l = b.addLabel(nome, QRectF(x, y, 0, pontos > 10 ? 2 * kLinha : kLinha), texto);
    l.font = fonte(pontos, negrito);
    // Room to spare: printers measure a little wider than the screen.
    l.autoSize = false;
    l.setWidth(textWidth(l.font, texto) * 1.1 + 4);
    return l;
}

// For text that depends on the receipt: the label starts empty and preenche fills it through the
// registered function. The width is fixed by the caller, since the text is unknown here. `valor`
// makes it bold and right-aligned, as amounts in a column need.
Label& RelatorioReciboPagar::campo(Band& b, const QString& nome, double x, double y, double largura,
                                   Texto texto, double altura, bool valor) {
    Label& l = b.addLabel(nome, QRectF(x, y, largura, altura), QString());
    l.font = fonte(8, valor);
    l.autoSize = false;
    l.setWidth(largura);
    l.wordWrap = altura > kLinha;
    if (valor)
        l.alignment = Qt::AlignRight;
    textos_.emplace_back(&l, std::move(texto));
    return l;
}

// Registers the list for preenche, indented by 12. `linhas` fixes just the initial height; the
// function supplied must limit its own entries where the space is fixed.
Memo& RelatorioReciboPagar::lista(Band& b, const QString& nome, double y, int linhas,
                                  Linhas texto) {
    Memo& m = b.add<Memo>(nome, QRectF(12, y, b.width() - 12, linhas * kLinhaLista));
    m.font = fonte(7, false);
    // One entry must take exactly one line, since heights are computed as the number of entries
    // times kLinhaLista.
    m.wordWrap = false;
    listas_.emplace_back(&m, std::move(texto));
    return m;
}

// The value starts where the measured caption ends and takes the rest of the band. Returns the y
// for the next row, one unit below this one: a height of 26 at y 100 gives 127.
double RelatorioReciboPagar::linha(Band& b, const QString& nome, double y, const QString& legenda,
                                   Texto texto, double altura) {
    Label& l = rotulo(b, QStringLiteral("Rotulo") + nome, 0, y, legenda, 8, true);
    const double x = l.rect().right() + 2;
    campo(b, nome, x, y, b.width() - x, std::move(texto), altura);
    return y + altura + 1;
}

// The company is the same on every receipt, so its details are fixed labels rather than registered
// fields. Returns 100, which leaves 8 units below the box of 92.
double RelatorioReciboPagar::cabecalho(Band& b, const QString& via) {
    const double w = b.width();
    const bool f = layout_ == LayoutRecibo::F;
    Shape& caixa = b.add<Shape>(QStringLiteral("ShapeCabecalho"), QRectF(0, 0, w, 92));
    caixa.pen = QPen(Qt::black, 1);
    Image& logo = b.add<Image>(QStringLiteral("Logotipo"), QRectF(6, 6, 110, 80));
    logo.picture = logo_;
    logo.stretch = true;
    logo.keepAspect = true;
    rotulo(b, QStringLiteral("Titulo"), 126, 4,
           layout_ == LayoutRecibo::A ? QStringLiteral("R E C I B O") : QStringLiteral("  Recibo"),
           14, true);
    rotulo(b, QStringLiteral("Via"), w - 60, 6, via, 8, true);
    struct Item {
        const char* nome;
        double x, y;
        QString legenda;
        QString valor;
    };
    const double x2 = w - 250;
    // Layout F shows the formatted tax numbers and captions the `filial` text as an address. The
    // entry without a caption prints its value at its own x.
    const Item itens[] = {
        {"Empresa", 126, 30, QStringLiteral("Empresa"), empresa_.razaoSocial},
        {"Filial", 126, 44, f ? QStringLiteral("Endereço") : QStringLiteral("Filial"),
         empresa_.filial},
        {"CidadeCep", 126, 58, QString(), empresa_.endereco},
        {"Fone", 126, 72, QStringLiteral("Fone/Fax"), empresa_.fax},
        {"Inscricao", x2, 44,
         f ? QStringLiteral("Inscrição Estadual") : QStringLiteral("Inscr. Est."),
         f ? empresa_.inscricaoFormatada : empresa_.inscricaoEstadual},
        {"Cnpj", x2, 58, QStringLiteral("CNPJ"), f ? empresa_.cgcFormatado : empresa_.cgc},
    };
    for (const Item& i : itens) {
        double x = i.x;
        if (!i.legenda.isEmpty()) {
            Label& l = rotulo(b, QStringLiteral("Rotulo") + QLatin1String(i.nome), x, i.y,
                              i.legenda, 8, true);
            x = l.rect().right() + 2;
        }
        rotulo(b, QLatin1String(i.nome), x, i.y, i.valor);
    }
    return 100;
}

// Draws the whole of layout A below the header, signature included, as rodape is not used for it.
// Starting at y 100, the amounts end at 164, the bank row falls at 242, the signature line at 276,
// and the result is 336.
double RelatorioReciboPagar::corpoLayoutA(Band& b, double y) {
    const double w = b.width();
    const double x = w - 250;
    struct LinhaValor {
        const char* nome;
        const char* legenda;
        plat::Currency Recibo::*membro;
    };
    // Member pointers let one loop draw all four rows. The captions hold accented letters in plain
    // char strings, hence fromUtf8 below rather than QLatin1String.
    static const LinhaValor kValores[] = {
        {"Valor", "VALOR .....................", &Recibo::valorTitulo},
        {"Acrescimos", "ACRÉSCIMOS..........", &Recibo::acrescimos},
        {"Descontos", "DESCONTOS...........", &Recibo::descontos},
        {"Liquido", "LÍQUIDO...................", &Recibo::liquido},
    };
    double yv = y;
    for (const LinhaValor& v : kValores) {
        rotulo(b, QStringLiteral("Rotulo") + QLatin1String(v.nome), x, yv,
               QString::fromUtf8(v.legenda), 8, true);
        rotulo(b, QStringLiteral("RS") + QLatin1String(v.nome), x + 140, yv, QStringLiteral("R$"));
        auto membro = v.membro;
        campo(
            b, QLatin1String(v.nome), x + 160, yv, 90,
            [membro](const Recibo& r) { return Valor(r.*membro); }, kLinha, true);
        yv += kLinha + 2;
    }
    campo(b, QStringLiteral("RecebemosDe"), 0, y, x - 10, [this](const Recibo&) {
        return QStringLiteral("Recebemos de ") + empresa_.razaoSocial.toUpper();
    });
    // Continues below the four amount rows, not below the single line of text at their left.
    y = yv + 6;
    y = linha(
        b, QStringLiteral("Extenso"), y, QStringLiteral("A Importância de :"),
        [](const Recibo& r) { return ValorPorExtenso(r.valorTitulo); }, 28);
    y = linha(b, QStringLiteral("Referente"), y, QStringLiteral("Referente a:"),
              [](const Recibo& r) { return r.numeros; });
    y += 6;
    campo(b, QStringLiteral("DataVencimentoDesc"), 0, y, w, [this](const Recibo& r) {
        return empresa_.cidade.toUpper() + QStringLiteral(", ") + r.atualEmissao;
    });
    y += kLinha + 8;
    struct Banco {
        const char* nome;
        const char* legenda;
        QString ReciboTitulo::*membro;
        double x;
    };
    static const Banco kBanco[] = {
        {"Banco", "BANCO", &ReciboTitulo::banco, 0},
        {"Agencia", "AGENCIA", &ReciboTitulo::agencia, 160},
        {"Conta", "C/ CORRENTE", &ReciboTitulo::conta, 320},
    };
    for (const Banco& k : kBanco) {
        Label& l = rotulo(b, QStringLiteral("Rotulo") + QLatin1String(k.nome), k.x, y,
                          QLatin1String(k.legenda), 8, true);
        const double xv = l.rect().right() + 2;
        auto membro = k.membro;
        // The columns start 160 apart and each value ends 150 after its column's start, however
        // wide the caption is, which keeps a gap of 10.
        campo(b, QLatin1String(k.nome), xv, y, 150 - (xv - k.x),
              [membro](const Recibo& r) { return r.primeiro().*membro; });
    }
    y += kLinha + 20;
    b.add<Line>(QStringLiteral("LinhaAssinatura"), QRectF(w / 2 - 160, y, 320, 1));
    y += 4;
    campo(b, QStringLiteral("Nome"), w / 2 - 160, y, 320,
          [](const Recibo& r) { return r.primeiro().razaoSocial; });
    y += kLinha;
    campo(b, QStringLiteral("Endereco"), w / 2 - 160, y, 320,
          [](const Recibo& r) { return r.primeiro().endereco; });
    y += kLinha;
    campo(b, QStringLiteral("CidadeUf"), w / 2 - 160, y, 320, [](const Recibo& r) {
        return r.primeiro().cidade + QStringLiteral(" - ") + r.primeiro().uf;
    });
    y += kLinha;
    campo(b, QStringLiteral("CnpjCpf"), w / 2 - 160, y, 320, [](const Recibo& r) {
        return QStringLiteral("CNPJ/CPF: ") + r.primeiro().cgc + QStringLiteral("   FONE: ") +
               r.primeiro().fone;
    });
    return y + kLinha;
}

// The middle part of layouts B to F, from the amount box down to the payments. The box, the
// sentence and the words in brackets all read valorImpresso, so they cannot disagree. Returns the
// y where rodape starts.
double RelatorioReciboPagar::corpo(Band& b, double y) {
    const double w = b.width();
    const LayoutRecibo l = layout_;
    // C and D take their phrase from the receipt, as it depends on the day's payments; the others
    // print a fixed one.
    const bool doDia = l == LayoutRecibo::C || l == LayoutRecibo::D;
    Shape& caixa = b.add<Shape>(QStringLiteral("ShapeValor"), QRectF(w - 250, y, 250, 22));
    caixa.pen = QPen(Qt::black, 1);
    rotulo(b, QStringLiteral("RotuloValorRecebido"), w - 244, y + 4,
           QStringLiteral("Valor Recebido"), 8, true);
    rotulo(b, QStringLiteral("RSValorRecebido"), w - 150, y + 4, QStringLiteral("R$"));
    campo(
        b, QStringLiteral("ValorRecebido"), w - 130, y + 4, 124,
        [](const Recibo& r) { return Valor(r.valorImpresso); }, kLinha, true);
    y += 30;
    const QString declaro =
        l == LayoutRecibo::F
            ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
            : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma");
    Label& d = rotulo(b, QStringLiteral("Declaro"), 0, y, declaro);
    const double xf = d.rect().right() + 2;
    rotulo(b, QStringLiteral("Firma"), xf, y, empresa_.razaoSocial, 8, true);
    y += kLinha + 1;
    const QString importancia = QStringLiteral("a importância líquida de R$");
    Label& i = rotulo(b, QStringLiteral("Importancia"), 0, y, importancia);
    campo(b, QStringLiteral("ValorLiquido"), i.rect().right() + 2, y, 120,
          [](const Recibo& r) { return Valor(r.valorImpresso); });
    y += kLinha + 1;
    // The height of 26 is above kLinha, so a long amount in words wraps instead of being cut to
    // one line.
    campo(
        b, QStringLiteral("Extenso"), 0, y, w,
        [](const Recibo& r) {
            return QStringLiteral("(") + ValorPorExtenso(r.valorImpresso) + QStringLiteral(")");
        },
        26);
    y += 28;
    if (doDia)
        campo(b, QStringLiteral("Referente"), 0, y, w, [](const Recibo& r) { return r.frase; });
    else
        rotulo(b, QStringLiteral("Referente"), 0, y,
               QStringLiteral("referente ao pagamento do(s):"));
    y += kLinha + 1;
    y = linha(
        b, QStringLiteral("Titulos"), y, QStringLiteral("Título(s):"),
        [](const Recibo& r) { return r.numeros; }, 26);
    y = linha(
        b, QStringLiteral("Emissoes"), y,
        l == LayoutRecibo::F ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"),
        [](const Recibo& r) { return r.emissoes; });
    if (l == LayoutRecibo::E)
        y = linha(b, QStringLiteral("Vencimentos"), y, QStringLiteral("Vencimento(s):"),
                  [](const Recibo& r) { return r.vencimentos; });
    if (doDia) {
        rotulo(b, QStringLiteral("RotuloFormas"), 0, y,
               QStringLiteral("Através das formas de pagamento:"), 8, true);
        y += kLinha;
        // C shares the page between two copies, so both lists have a fixed room of four lines and
        // entries beyond the fourth are not printed.
        if (l == LayoutRecibo::C) {
            lista(b, QStringLiteral("Formas"), y, 4,
                  [](const Recibo& r) { return primeiras(r.descricoes, 4); });
            y += 4 * kLinhaLista + 2;
            rotulo(b, QStringLiteral("RotuloObservacoes"), 0, y, QStringLiteral("Observações:"), 8,
                   true);
            y += kLinha;
            lista(b, QStringLiteral("Observacoes"), y, 4,
                  [](const Recibo& r) { return primeiras(r.observacoesPagamento, 4); });
            y += 4 * kLinhaLista + 2;
        } else {
            // D prints every description. Just one line is reserved here; the print handler
            // enlarges the list and moves the closing part down, which is why the memo is
            // remembered.
            listaD_ = &lista(b, QStringLiteral("Formas"), y, 1,
                             [](const Recibo& r) { return r.descricoes; });
            y += kLinhaLista + 2;
        }
    }
    if (l == LayoutRecibo::F) {
        rotulo(b, QStringLiteral("RotuloFormas"), 0, y,
               QStringLiteral("Através das formas de Pagamento:"), 8, true);
        y += kLinha;
        lista(b, QStringLiteral("Formas"), y, kLinhasFormas,
              [](const Recibo& r) { return primeiras(r.formasPagamento, kLinhasFormas); });
        y += kLinhasFormas * kLinhaLista + 2;
        y = linha(b, QStringLiteral("Observacao"), y, QStringLiteral("Observação:"),
                  [](const Recibo& r) { return r.observacoes; });
    }
    return y + 4;
}

// The closing part of layouts B to F: release, place and date, signature and payee. The payee is
// read from the receipt's first title, so a receipt must hold at least one.
double RelatorioReciboPagar::rodape(Band& b, double y) {
    const double w = b.width();
    // Items added from this index on belong to the closing part, so no list of names is needed to
    // find them.
    const size_t primeiro = b.items().size();
    const bool f = layout_ == LayoutRecibo::F;
    campo(
        b, QStringLiteral("Quitacao"), 0, y, w,
        [f](const Recibo& r) { return !f || r.liquidado ? kQuitacao : kQuitacaoParcial; }, 26);
    y += 30;
    campo(b, QStringLiteral("CidadeData"), 0, y, w, [this, f](const Recibo& r) {
        return (f ? empresa_.cidadeUf : empresa_.cidade) + QStringLiteral(", ") + r.atualEmissao;
    });
    y += kLinha + 22;
    b.add<Line>(QStringLiteral("LinhaAssinatura"), QRectF(w / 2 - 160, y, 320, 1));
    y += 2;
    rotulo(b, QStringLiteral("Assinatura"), w / 2 - 24, y, QStringLiteral("Assinatura"));
    y += kLinha;
    struct Favorecido {
        const char* nome;
        const char* legenda;
        QString ReciboTitulo::*membro;
    };
    static const Favorecido kFavorecido[] = {
        {"Nome", "Nome", &ReciboTitulo::razaoSocial},
        {"EnderecoFavorecido", "Endereço", &ReciboTitulo::endereco},
        {"Cidade", "Cidade", &ReciboTitulo::cidade},
        {"CpfCnpj", "CPF/CNPJ:", &ReciboTitulo::cgc},
    };
    for (const Favorecido& k : kFavorecido) {
        auto membro = k.membro;
        y = linha(b, QLatin1String(k.nome), y, QString::fromUtf8(k.legenda),
                  [membro](const Recibo& r) { return r.primeiro().*membro; });
    }
    // Runs after the last item is added, so that all of the closing part is recorded with its
    // unshifted top. An item added to D below the list but outside this method would not move with
    // it.
    if (layout_ == LayoutRecibo::D)
        for (size_t i = primeiro; i < b.items().size(); ++i)
            abaixoDaLista_.emplace_back(b.items()[i].get(), b.items()[i]->rect().top());
    return y;
}

// Builds one copy in the given band, top to bottom, each part starting at the y the previous one
// returned. Both copies use the same item names, each in its own band.
void RelatorioReciboPagar::copia(Band& b, const QString& via) {
    double y = cabecalho(b, via);
    if (layout_ == LayoutRecibo::A) {
        corpoLayoutA(b, y);
        return;
    }
    y = corpo(b, y);
    // For D this end position assumes a one-line list; alturaD_ keeps it as the base to which the
    // handler adds the growth.
    y = rodape(b, y);
    if (layout_ == LayoutRecibo::D)
        alturaD_ = y + 4;
}

}  // namespace payables
