<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Unit1</name>
    <message>
        <location filename="../src/vcl/qt/Translations.cpp" line="+14"/>
        <source>Quorvel Color gen, by the Quorvel Color gen developers: see the project&apos;s README to reach us.</source>
        <translation>Quorvel Color gen, dos desenvolvedores do Quorvel Color gen: para falar conosco, veja o README do projeto.</translation>
    </message>
</context>
<context>
    <name>vcl::ColorPickerDialog</name>
    <message>
        <location filename="../src/vcl/ColorPickerDialog.cpp" line="+70"/>
        <source>Color</source>
        <extracomment>The dialog&apos;s title bar.</extracomment>
        <translation>Cor</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>&amp;Basic colors:</source>
        <translation>Cores &amp;básicas:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Custom colors:</source>
        <translation>Cores &amp;personalizadas:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Define Custom Colors &gt;&gt;</source>
        <translation>&amp;Definir cores personalizadas &gt;&gt;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Color|Solid</source>
        <extracomment>Under the sample of the current colour: the colour as it is, solid, with no dithering.</extracomment>
        <translation>Cor|Sólida</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Hu&amp;e:</source>
        <extracomment>The six field labels stand in two narrow columns beside the sample: keep them short.</extracomment>
        <translation>&amp;Matiz:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sat:</source>
        <extracomment>Saturation, abbreviated.</extracomment>
        <translation>&amp;Sat.:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lum:</source>
        <extracomment>Luminance, abbreviated.</extracomment>
        <translation>&amp;Lum.:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Red:</source>
        <translation>&amp;Vermelho:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Green:</source>
        <translation>V&amp;erde:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bl&amp;ue:</source>
        <translation>A&amp;zul:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Add to Custom Colors</source>
        <translation>&amp;Adicionar às cores personalizadas</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Pick</source>
        <extracomment>Takes the colour of a pixel anywhere on the screen.</extracomment>
        <translation>&amp;Conta-gotas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pick a colour from the screen: click anywhere, Esc to stop</source>
        <translation>Capturar uma cor da tela: clique em qualquer lugar, Esc para parar</translation>
    </message>
</context>
<context>
    <name>vcl::MessageDialog</name>
    <message>
        <location filename="../src/vcl/MessageDialog.cpp" line="+16"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
