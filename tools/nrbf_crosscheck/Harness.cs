// Cross-check with Mono's BinaryFormatter: `read FILE` decodes a profile file and prints it;
// `write FILE` writes a profile with Mono's own writer.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Text.RegularExpressions;

[assembly: AssemblyVersion("0.0.0.0")]

namespace Pegloom.Profile {
    [Serializable] public class PlayerProfile {
        public event Action<int> OnCoinsChanged;
        public int _coinsCount;
        public List<LevelResult> _levelResults = new List<LevelResult>();
        public List<string> _decorList = new List<string>();
        public List<string> _rewardList = new List<string>();
        public bool _soundOn = true;
        public bool _vibroOn = true;
        public bool _canBuyDecorForReward;
        public bool HasListeners() { return OnCoinsChanged != null; }
    }
    [Serializable] public class LevelResult {
        public string _levelName;
        public int _playCount = 1;
        public List<WrongStagesColors> _wrongStagesColors = new List<WrongStagesColors>();
        public int _coinsCount;
    }
    [Serializable] public class WrongStagesColors {
        public List<WrongBeadColor> _wrongBeadColors = new List<WrongBeadColor>();
    }
    [Serializable] public struct WrongBeadColor { public int Row; public int Column; public int ColorIndex; }
}

// Matches the game's own classes by type name whatever library version the file recorded.
class AnyVersion : SerializationBinder {
    static readonly string Self = Assembly.GetExecutingAssembly().FullName;
    public override Type BindToType(string assemblyName, string typeName) {
        string fixedName = Regex.Replace(typeName, @"Pegloom, Version=[0-9.]+, Culture=neutral, PublicKeyToken=null", Self);
        if (assemblyName.StartsWith("Pegloom,")) assemblyName = Self;
        return Type.GetType(fixedName + ", " + assemblyName, true);
    }
}

static class Harness {
    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "read") return Read(args[1]);
        if (args.Length == 2 && args[0] == "write") return Write(args[1]);
        Console.Error.WriteLine("usage: Pegloom.exe read|write FILE");
        return 2;
    }
    static int Read(string path) {
        var f = new BinaryFormatter { Binder = new AnyVersion() };
        object root;
        using (var s = File.OpenRead(path)) root = f.Deserialize(s);
        var p = root as Pegloom.Profile.PlayerProfile;
        if (p == null) { Console.Error.WriteLine("root is " + root.GetType()); return 1; }
        var o = new StringBuilder();
        o.AppendFormat("coins {0} sound {1} vibro {2} canBuy {3} listeners {4}\n", p._coinsCount, p._soundOn, p._vibroOn, p._canBuyDecorForReward, p.HasListeners());
        foreach (var r in p._levelResults) {
            o.AppendFormat("level {0} plays {1} coins {2}\n", r._levelName, r._playCount, r._coinsCount);
            foreach (var st in r._wrongStagesColors) {
                o.Append("  stage");
                foreach (var b in st._wrongBeadColors) o.AppendFormat(" ({0},{1},{2})", b.Row, b.Column, b.ColorIndex);
                o.Append("\n");
            }
        }
        o.Append("decor " + string.Join(",", p._decorList) + "\n");
        o.Append("rewards " + string.Join(",", p._rewardList) + "\n");
        Console.Write(o.ToString());
        return 0;
    }
    static int Write(string path) {
        var p = new Pegloom.Profile.PlayerProfile { _coinsCount = 4321, _soundOn = true, _vibroOn = false, _canBuyDecorForReward = true };
        for (int l = 0; l < 3; ++l) {
            var r = new Pegloom.Profile.LevelResult { _levelName = "Level_" + (l + 1), _playCount = l + 1 };
            for (int s = 0; s < 2; ++s) {
                var st = new Pegloom.Profile.WrongStagesColors();
                for (int b = 0; b < l + s; ++b) st._wrongBeadColors.Add(new Pegloom.Profile.WrongBeadColor { Row = b, Column = s, ColorIndex = l });
                r._wrongStagesColors.Add(st);
            }
            p._levelResults.Add(r);
        }
        p._decorList.Add("Lamp"); p._decorList.Add("Rug"); p._rewardList.Add("Lamp");
        using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, p);
        return 0;
    }
}
