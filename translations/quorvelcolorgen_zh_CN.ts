<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Unit1</name>
    <message>
        <location filename="../src/Unit1.cpp" line="+17"/>
        <source>Quorvel Color gen, by the Quorvel Color gen developers: see the project&apos;s README to reach us.</source>
        <translation>Quorvel Color gen，由 Quorvel Color gen 开发者制作。联系方式请见项目的 README。</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>choose the text colour</source>
        <extracomment>Read after the caption &quot;Выбрать цвет&quot; by a screen reader. Where the program speaks Russian, the caption itself, so that nothing is added to it.</extracomment>
        <translation>选择文字颜色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the colour dialog for the colour of the preview lines (Ctrl+T)</source>
        <translation>打开颜色对话框，选择预览行的颜色 (Ctrl+T)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Colour code</source>
        <translation>颜色代码</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>choose the background</source>
        <extracomment>Read after the caption &quot;Фон&quot; by a screen reader. Where the program speaks Russian, the caption itself, so that nothing is added to it.</extracomment>
        <translation>选择背景</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the colour dialog for the background of the preview lines (Ctrl+B)</source>
        <translation>打开颜色对话框，选择预览行的背景 (Ctrl+B)</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>A code 0xRRGGBBAA; a complete one is previewed as typed. Ctrl+T chooses the text colour, Ctrl+B the background, Ctrl+Shift+C copies the code</source>
        <translation>形如 0xRRGGBBAA 的代码；输入完整后按原样预览。Ctrl+T 选择文字颜色，Ctrl+B 选择背景，Ctrl+Shift+C 复制代码</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)</source>
        <translation>选择文字颜色 (Ctrl+T)，或从屏幕上取色 (Ctrl+P)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Choose the background (Ctrl+B), or pick it from the screen (Ctrl+Shift+P)</source>
        <translation>选择背景 (Ctrl+B)，或从屏幕上取色 (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ctrl+P picks the text colour from the screen, Ctrl+Shift+P the background.</source>
        <translation>Ctrl+P 从屏幕上选取文字颜色，Ctrl+Shift+P 选取背景。</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>passes AA and AAA</source>
        <translation>达到 AA 和 AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>passes AA, fails AAA</source>
        <translation>达到 AA，未达到 AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fails AA and AAA</source>
        <translation>未达到 AA 和 AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contrast %1:1, %2</source>
        <translation>对比度 %1:1，%2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>previewed: %1; %2</source>
        <translation>已预览：%1；%2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>For the text colour of the preview lines, now %1</source>
        <translation>用于预览行的文字颜色，当前为 %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>For the background of the preview lines, now %1</source>
        <translation>用于预览行的背景，当前为 %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>copied %1</source>
        <translation>已复制 %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1, on the background %2</source>
        <translation>%1，背景为 %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not a complete code; the preview keeps %1, on the background %2</source>
        <translation>不是完整的代码；预览保持 %1，背景为 %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1, %2 pt bold: %3. %4</source>
        <translation>%1，%2 磅 粗体：%3。%4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 pt: %3. %4</source>
        <translation>%1，%2 磅：%3。%4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Text %1 on background %2. %3</source>
        <translation>文字 %1，背景 %2。%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Double-click to copy the code</source>
        <translation>双击复制代码</translation>
    </message>
</context>
<context>
    <name>vcl</name>
    <message>
        <location filename="../src/vcl/Translate.h" line="+28"/>
        <source>red %1, green %2, blue %3</source>
        <extracomment>What a screen reader hears of a colour&apos;s channels.</extracomment>
        <translation>红 %1，绿 %2，蓝 %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Pick a colour from the screen</source>
        <extracomment>The name a screen reader gives the window over the whole screen while a colour is picked from it.</extracomment>
        <translation>从屏幕上取色</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2</source>
        <extracomment>What a screen reader hears of the pixel under the pointer: its code (%1), then its channels (%2).</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1. %2</source>
        <extracomment>Two sentences a screen reader hears one after the other, joined as the language joins them.</extracomment>
        <translation>%1。%2</translation>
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
        <translation>按下</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorPickerDialog</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorPickerDialog.cpp" line="+99"/>
        <source>Color</source>
        <extracomment>The dialog&apos;s title bar.</extracomment>
        <translation>颜色</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>&amp;Basic colors:</source>
        <translation>基本颜色(&amp;B)：</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Custom colors:</source>
        <translation>自定义颜色(&amp;C)：</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Define Custom Colors &gt;&gt;</source>
        <translation>定义自定义颜色(&amp;D) &gt;&gt;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Hue and saturation</source>
        <extracomment>What a screen reader calls the field of hues (across) and saturations (up).</extracomment>
        <translation>色调和饱和度</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Luminance</source>
        <extracomment>What a screen reader calls the bar of luminances beside the field.</extracomment>
        <translation>亮度</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Color|Solid</source>
        <extracomment>Under the sample of the current colour: the colour as it is, solid, with no dithering.</extracomment>
        <translation>颜色|纯色</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Color and solid color</source>
        <extracomment>What a screen reader says for the caption &quot;Color|Solid&quot;, in words.</extracomment>
        <translation>颜色和纯色</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Color and solid color sample</source>
        <extracomment>What a screen reader calls the sample of the current colour.</extracomment>
        <translation>颜色和纯色示例</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Hu&amp;e:</source>
        <extracomment>The six field labels stand in two narrow columns beside the sample: keep them short.</extracomment>
        <translation>色调(&amp;E)：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sat:</source>
        <extracomment>Saturation, abbreviated.</extracomment>
        <translation>饱和度(&amp;S)：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saturation:</source>
        <extracomment>What a screen reader says for the field labelled &quot;Sat:&quot;, in full.</extracomment>
        <translation>饱和度：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lum:</source>
        <extracomment>Luminance, abbreviated.</extracomment>
        <translation>亮度(&amp;L)：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Luminance:</source>
        <extracomment>What a screen reader says for the field labelled &quot;Lum:&quot;, in full.</extracomment>
        <translation>亮度：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Red:</source>
        <translation>红(&amp;R)：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Green:</source>
        <translation>绿(&amp;G)：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bl&amp;ue:</source>
        <translation>蓝(&amp;U)：</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Add to Custom Colors</source>
        <translation>添加到自定义颜色(&amp;A)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Pick</source>
        <extracomment>Takes the colour of a pixel anywhere on the screen.</extracomment>
        <translation>取色(&amp;P)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pick a colour from the screen: click anywhere, Esc to stop</source>
        <translation>从屏幕上取色：单击任意位置，按 Esc 停止</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The colour now, %1, is in no box</source>
        <extracomment>Heard with the basic colours when the dialog&apos;s colour is in none of its boxes.</extracomment>
        <translation>当前颜色 %1 不在任何色块中</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>%1 added, custom colour %2</source>
        <extracomment>Said after Add to Custom Colors: the colour added, and the box it went to.</extracomment>
        <translation>已添加 %1，自定义颜色 %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorSpectrum</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorSpectrum.cpp" line="+61"/>
        <source>hue %1, saturation %2, luminance %3</source>
        <extracomment>What a screen reader hears of a colour by hue, saturation and luminance.</extracomment>
        <translation>色调 %1，饱和度 %2，亮度 %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>hue %1, saturation %2</source>
        <extracomment>What a screen reader hears of the hue and saturation field, after its name, and at each arrow key in it.</extracomment>
        <translation>色调 %1，饱和度 %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorSwatchGrid</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorSwatchGrid.cpp" line="+40"/>
        <source>empty</source>
        <extracomment>What a screen reader calls a custom colour box that holds no colour yet.</extracomment>
        <translation>空</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>no colour yet; choosing it gives white</source>
        <extracomment>What a screen reader hears after &quot;empty&quot;: choosing a box that holds no colour yet.</extracomment>
        <translation>尚无颜色；选择它将得到白色</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1; row %2, column %3</source>
        <extracomment>After a colour box&apos;s channels: where it stands in its grid.</extracomment>
        <translation>%1；第 %2 行，第 %3 列</translation>
    </message>
    <message>
        <location line="+164"/>
        <source>custom colour %1, %2</source>
        <extracomment>A custom colour box as a screen reader hears it: its number among the sixteen, then its colour (&quot;empty&quot; for none yet).</extracomment>
        <translation>自定义颜色 %1，%2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::MessageDialog</name>
    <message>
        <location filename="../src/vcl/qt/MessageDialog.cpp" line="+18"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
