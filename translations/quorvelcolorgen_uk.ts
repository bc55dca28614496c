<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="en">
<context>
    <name>Unit1</name>
    <message>
        <location filename="../src/vcl/qt/Translations.cpp" line="+14"/>
        <source>Quorvel Color gen, by the Quorvel Color gen developers: see the project&apos;s README to reach us.</source>
        <translation>Quorvel Color gen від розробників Quorvel Color gen. Як з нами зв’язатися, дивіться в README проєкту.</translation>
    </message>
</context>
<context>
    <name>vcl::ColorPickerDialog</name>
    <message>
        <location filename="../src/vcl/ColorPickerDialog.cpp" line="+70"/>
        <source>Color</source>
        <extracomment>The dialog&apos;s title bar.</extracomment>
        <translation>Колір</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>&amp;Basic colors:</source>
        <translation>&amp;Основні кольори:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Custom colors:</source>
        <translation>Додаткові &amp;кольори:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Define Custom Colors &gt;&gt;</source>
        <translation>&amp;Визначити колір &gt;&gt;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Color|Solid</source>
        <extracomment>Under the sample of the current colour: the colour as it is, solid, with no dithering.</extracomment>
        <translation>Колір|Заливка</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Hu&amp;e:</source>
        <extracomment>The six field labels stand in two narrow columns beside the sample: keep them short.</extracomment>
        <translation>&amp;Тон:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sat:</source>
        <extracomment>Saturation, abbreviated.</extracomment>
        <translation>&amp;Насич.:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lum:</source>
        <extracomment>Luminance, abbreviated.</extracomment>
        <translation>&amp;Яскр.:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Red:</source>
        <translation>&amp;Червоний:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Green:</source>
        <translation>&amp;Зелений:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bl&amp;ue:</source>
        <translation>&amp;Синій:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Add to Custom Colors</source>
        <translation>&amp;Додати до додаткових</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Pick</source>
        <extracomment>Takes the colour of a pixel anywhere on the screen.</extracomment>
        <translation>&amp;Піпетка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pick a colour from the screen: click anywhere, Esc to stop</source>
        <translation>Узяти колір з екрана: клацніть будь-де, Esc — скасувати</translation>
    </message>
</context>
<context>
    <name>vcl::MessageDialog</name>
    <message>
        <location filename="../src/vcl/MessageDialog.cpp" line="+16"/>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
</context>
</TS>
