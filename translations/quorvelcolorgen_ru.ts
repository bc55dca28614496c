<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>Unit1</name>
    <message>
        <location filename="../src/Unit1.cpp" line="+17"/>
        <source>Quorvel Color gen, by the Quorvel Color gen developers: see the project&apos;s README to reach us.</source>
        <translation>Quorvel Color gen от разработчиков Quorvel Color gen. Как с нами связаться, смотрите в README проекта.</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>choose the text colour</source>
        <extracomment>Read after the caption &quot;Выбрать цвет&quot; by a screen reader. Where the program speaks Russian, the caption itself, so that nothing is added to it.</extracomment>
        <translation>Выбрать цвет</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the colour dialog for the colour of the preview lines (Ctrl+T)</source>
        <translation>Открывает диалог выбора цвета для цвета строк образца (Ctrl+T)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Colour code</source>
        <translation>Код цвета</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>choose the background</source>
        <extracomment>Read after the caption &quot;Фон&quot; by a screen reader. Where the program speaks Russian, the caption itself, so that nothing is added to it.</extracomment>
        <translation>Фон</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the colour dialog for the background of the preview lines (Ctrl+B)</source>
        <translation>Открывает диалог выбора цвета для фона строк образца (Ctrl+B)</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>A code 0xRRGGBBAA; a complete one is previewed as typed. Ctrl+T chooses the text colour, Ctrl+B the background, Ctrl+Shift+C copies the code</source>
        <translation>Код вида 0xRRGGBBAA; полный код сразу показывается так, как введён. Ctrl+T выбирает цвет текста, Ctrl+B — фон, Ctrl+Shift+C копирует код</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)</source>
        <translation>Выбрать цвет текста (Ctrl+T) или взять его с экрана (Ctrl+P)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Choose the background (Ctrl+B), or pick it from the screen (Ctrl+Shift+P)</source>
        <translation>Выбрать фон (Ctrl+B) или взять его с экрана (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ctrl+P picks the text colour from the screen, Ctrl+Shift+P the background.</source>
        <translation>Ctrl+P берёт цвет текста с экрана, Ctrl+Shift+P — фон.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>passes AA and AAA</source>
        <translation>проходит AA и AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>passes AA, fails AAA</source>
        <translation>проходит AA, не проходит AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fails AA and AAA</source>
        <translation>не проходит AA и AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contrast %1:1, %2</source>
        <translation>Контраст %1:1, %2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>previewed: %1; %2</source>
        <translation>показан в образце: %1; %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>For the text colour of the preview lines, now %1</source>
        <translation>Для цвета текста строк образца, сейчас %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>For the background of the preview lines, now %1</source>
        <translation>Для фона строк образца, сейчас %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>copied %1</source>
        <translation>скопирован %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1, on the background %2</source>
        <translation>%1, на фоне %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not a complete code; the preview keeps %1, on the background %2</source>
        <translation>это не полный код; в образце остаётся %1, на фоне %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1, %2 pt bold: %3. %4</source>
        <translation>%1, %2 пт, полужирный: %3. %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 pt: %3. %4</source>
        <translation>%1, %2 пт: %3. %4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Text %1 on background %2. %3</source>
        <translation>Текст %1 на фоне %2. %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Double-click to copy the code</source>
        <translation>Двойной щелчок копирует код</translation>
    </message>
</context>
<context>
    <name>vcl</name>
    <message>
        <location filename="../src/vcl/Translate.h" line="+28"/>
        <source>red %1, green %2, blue %3</source>
        <extracomment>What a screen reader hears of a colour&apos;s channels.</extracomment>
        <translation>красный %1, зелёный %2, синий %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Pick a colour from the screen</source>
        <extracomment>The name a screen reader gives the window over the whole screen while a colour is picked from it.</extracomment>
        <translation>Взять цвет с экрана</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2</source>
        <extracomment>What a screen reader hears of the pixel under the pointer: its code (%1), then its channels (%2).</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1. %2</source>
        <extracomment>Two sentences a screen reader hears one after the other, joined as the language joins them.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ctrl+%1</source>
        <extracomment>A shortcut key with Ctrl, as a screen reader names it: Ctrl as the language&apos;s keyboards label it.</extracomment>
        <translation>Ctrl+%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Press</source>
        <extracomment>What a screen reader calls pressing a push button, its default action.</extracomment>
        <translation>Нажать</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorPickerDialog</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorPickerDialog.cpp" line="+99"/>
        <source>Color</source>
        <extracomment>The dialog&apos;s title bar.</extracomment>
        <translation>Цвет</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>&amp;Basic colors:</source>
        <translation>&amp;Основные цвета:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Custom colors:</source>
        <translation>Дополнительные &amp;цвета:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Define Custom Colors &gt;&gt;</source>
        <translation>Оп&amp;ределить цвет &gt;&gt;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Hue and saturation</source>
        <extracomment>What a screen reader calls the field of hues (across) and saturations (up).</extracomment>
        <translation>Тон и насыщенность</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Luminance</source>
        <extracomment>What a screen reader calls the bar of luminances beside the field.</extracomment>
        <translation>Яркость</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Color|Solid</source>
        <extracomment>Under the sample of the current colour: the colour as it is, solid, with no dithering.</extracomment>
        <translation>Цвет|Заливка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Color and solid color</source>
        <extracomment>What a screen reader says for the caption &quot;Color|Solid&quot;, in words.</extracomment>
        <translation>Цвет и заливка</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Color and solid color sample</source>
        <extracomment>What a screen reader calls the sample of the current colour.</extracomment>
        <translation>Образец цвета и заливки</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Hu&amp;e:</source>
        <extracomment>The six field labels stand in two narrow columns beside the sample: keep them short.</extracomment>
        <translation>&amp;Тон:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sat:</source>
        <extracomment>Saturation, abbreviated.</extracomment>
        <translation>&amp;Насыщ.:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saturation:</source>
        <extracomment>What a screen reader says for the field labelled &quot;Sat:&quot;, in full.</extracomment>
        <translation>Насыщенность:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lum:</source>
        <extracomment>Luminance, abbreviated.</extracomment>
        <translation>&amp;Яркость:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Luminance:</source>
        <extracomment>What a screen reader says for the field labelled &quot;Lum:&quot;, in full.</extracomment>
        <translation>Яркость:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Red:</source>
        <translation>&amp;Красный:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Green:</source>
        <translation>&amp;Зелёный:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bl&amp;ue:</source>
        <translation>&amp;Синий:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Add to Custom Colors</source>
        <translation>&amp;Добавить в дополнительные</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Pick</source>
        <extracomment>Takes the colour of a pixel anywhere on the screen.</extracomment>
        <translation>&amp;Пипетка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pick a colour from the screen: click anywhere, Esc to stop</source>
        <translation>Взять цвет с экрана: щёлкните в любом месте, Esc — отмена</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The colour now, %1, is in no box</source>
        <extracomment>Heard with the basic colours when the dialog&apos;s colour is in none of its boxes.</extracomment>
        <translation>Текущего цвета, %1, нет ни в одной ячейке</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>%1 added, custom colour %2</source>
        <extracomment>Said after Add to Custom Colors: the colour added, and the box it went to.</extracomment>
        <translation>%1 добавлен, дополнительный цвет %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorSpectrum</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorSpectrum.cpp" line="+61"/>
        <source>hue %1, saturation %2, luminance %3</source>
        <extracomment>What a screen reader hears of a colour by hue, saturation and luminance.</extracomment>
        <translation>тон %1, насыщенность %2, яркость %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>hue %1, saturation %2</source>
        <extracomment>What a screen reader hears of the hue and saturation field, after its name, and at each arrow key in it.</extracomment>
        <translation>тон %1, насыщенность %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorSwatchGrid</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorSwatchGrid.cpp" line="+40"/>
        <source>empty</source>
        <extracomment>What a screen reader calls a custom colour box that holds no colour yet.</extracomment>
        <translation>пусто</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>no colour yet; choosing it gives white</source>
        <extracomment>What a screen reader hears after &quot;empty&quot;: choosing a box that holds no colour yet.</extracomment>
        <translation>цвета пока нет; выбор даёт белый</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1; row %2, column %3</source>
        <extracomment>After a colour box&apos;s channels: where it stands in its grid.</extracomment>
        <translation>%1; строка %2, столбец %3</translation>
    </message>
    <message>
        <location line="+164"/>
        <source>custom colour %1, %2</source>
        <extracomment>A custom colour box as a screen reader hears it: its number among the sixteen, then its colour (&quot;empty&quot; for none yet).</extracomment>
        <translation>дополнительный цвет %1, %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::MessageDialog</name>
    <message>
        <location filename="../src/vcl/qt/MessageDialog.cpp" line="+18"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
</TS>
